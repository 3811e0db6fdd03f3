// A device that dies at the k-th written sector of a call, for every k the
// call writes, and a full disk: the call reports an error, every other
// file stays byte for byte as it was, and no cluster ends up in two chains.
//
// What an interrupted call may leave behind, and fsck.fat -n then reports:
// lost clusters (taken in the FAT, owned by no entry), FAT copies that
// differ in the entries of that call, and a file of the interrupted call
// whose chain is longer than its size. Never acceptable: cross-linked
// clusters, or damage to any file the call was not about.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <regex>
#include <sstream>

#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/host_medium.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/recording_medium.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

struct Operation {
    const char* name;
    const char* touches;  // the one file the call is about ("" for none)
    std::function<dos::DosError(dos::DriveBackend&)> run;
};

dos::DosError Append(dos::DriveBackend& drive, const std::string& path, std::size_t bytes)
{
    std::unique_ptr<dos::BackendFile> file;
    if (dos::DosError e = drive.Open(path, dos::OpenMode::ReadWrite, file))
        return e;
    std::uint32_t position = 0;
    if (dos::DosError e = file->Seek(0, dos::SeekOrigin::End, position))
        return e;
    std::string data = PatternContent(bytes, 42);
    std::size_t done = 0;
    return file->Write(data.data(), data.size(), done);
}

dos::DosError CutAt(dos::DriveBackend& drive, const std::string& path, std::uint32_t length)
{
    std::unique_ptr<dos::BackendFile> file;
    if (dos::DosError e = drive.Open(path, dos::OpenMode::ReadWrite, file))
        return e;
    std::uint32_t position = 0;
    if (dos::DosError e = file->Seek(length, dos::SeekOrigin::Begin, position))
        return e;
    std::size_t done = 0;
    return file->Write("", 0, done);
}

const Operation Operations[] = {
    {"CreateAndWrite", "\\NEW.DAT",
     [](dos::DriveBackend& drive) { return WriteWholeFile(drive, "\\NEW.DAT", PatternContent(5000, 9)); }},
    {"Append", "\\GROW.TXT", [](dos::DriveBackend& drive) { return Append(drive, "\\GROW.TXT", 3000); }},
    {"Overwrite", "\\GROW.TXT",
     [](dos::DriveBackend& drive) { return WriteWholeFile(drive, "\\GROW.TXT", PatternContent(2500, 10)); }},
    {"Cut", "\\GROW.TXT", [](dos::DriveBackend& drive) { return CutAt(drive, "\\GROW.TXT", 700); }},
    {"Delete", "\\GROW.TXT", [](dos::DriveBackend& drive) { return drive.Delete("\\GROW.TXT"); }},
    {"SetAttributes", "\\GROW.TXT",
     [](dos::DriveBackend& drive) { return drive.SetAttributes("\\GROW.TXT", dos::attribute::Hidden); }},
    {"MakeDirectory", "", [](dos::DriveBackend& drive) { return drive.MakeDirectory("\\SUB\\NEWDIR"); }},
    {"RemoveDirectory", "", [](dos::DriveBackend& drive) { return drive.RemoveDirectory("\\EMPTY"); }},
    {"MoveFile", "\\GROW.TXT", [](dos::DriveBackend& drive) { return drive.Rename("\\GROW.TXT", "\\SUB\\GROW.TXT"); }},
    {"CreateInFullSubdirectory", "\\FULL\\ONEMORE",
     [](dos::DriveBackend& drive) { return WriteWholeFile(drive, "\\FULL\\ONEMORE", PatternContent(1500, 11)); }},
};

// Whether every line fsck.fat printed is one of the acceptable leftovers.
bool OnlyAcceptableLeftovers(const std::string& text, const std::string& touched)
{
    std::string shown = touched;
    for (char& c : shown) {
        if (c == '\\')
            c = '/';
    }
    static const std::regex acceptable(
        R"(fsck\.fat .*|.*: [0-9]+ files?, [0-9]+/[0-9]+ clusters|Leaving filesystem unchanged\.|)"
        R"(FATs differ but appear to be intact\.|  Using first FAT\.|)"
        R"(Reclaimed [0-9]+ unused clusters? \([0-9]+ bytes\)\.|)"
        R"(  File size is [0-9]+ bytes, cluster chain length is > [0-9]+ bytes\.|  Truncating file to [0-9]+ bytes\.|)");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!std::regex_match(line, acceptable) && (shown.empty() || line != shown))
            return false;
    }
    return true;
}

void PrintTo(const Operation& operation, std::ostream* out)
{
    *out << operation.name;
}

class InjectedFailures : public testing::TestWithParam<Operation> {
protected:
    static void SetUpTestSuite()
    {
        base_ = new TempDirectory();
        std::string image = base_->File("base.img");
        ASSERT_TRUE(MakeFloppyImage(image, FloppyFormatNamed("1.44M"), "CRASH"));
        MtoolsImage tools(image);
        ASSERT_TRUE(tools.WriteFile("\\KEEP1.TXT", PatternContent(1700, 1)));
        ASSERT_TRUE(tools.WriteFile("\\GROW.TXT", PatternContent(1800, 2)));
        ASSERT_TRUE(tools.MakeDirectory("\\SUB"));
        ASSERT_TRUE(tools.WriteFile("\\SUB\\KEEP2.TXT", PatternContent(900, 3)));
        ASSERT_TRUE(tools.MakeDirectory("\\EMPTY"));
        ASSERT_TRUE(tools.MakeDirectory("\\FULL"));
        for (int i = 0; i < 14; ++i)  // with "." and "..", one cluster of entries
            ASSERT_TRUE(tools.WriteFile("\\FULL\\F" + std::to_string(i), PatternContent(100, 20 + i)));
        ASSERT_TRUE(tools.WriteFile("\\KEEP3.BIN", PatternContent(6000, 4)));
        originals_ = new std::map<std::string, std::string>(*tools.ReadAllFiles());
    }
    static void TearDownTestSuite()
    {
        delete originals_;
        delete base_;
    }

    // Runs the operation on a fresh copy of the base image, failing writes after `failAfter` sectors.
    dos::DosError RunOnCopy(const std::string& image, std::optional<std::uint64_t> failAfter,
                            std::uint64_t& sectorsWritten)
    {
        std::filesystem::copy_file(base_->File("base.img"), image, std::filesystem::copy_options::overwrite_existing);
        auto log = std::make_shared<DeviceLog>();
        log->failWritesAfter = failAfter;
        fat::FatDrive drive(std::make_unique<RecordingMediumSource>(std::make_unique<fat::HostMediumSource>(image), log));
        dos::DosError result = GetParam().run(drive);
        sectorsWritten = log->sectorsWritten;
        return result;
    }

    void ExpectOthersIntact(const std::string& image)
    {
        FsckReport report = CheckImage(image);
        EXPECT_FALSE(report.crossLinked) << report.text;
        std::string touched = GetParam().touches;
        EXPECT_TRUE(OnlyAcceptableLeftovers(report.text, touched)) << report.text;
        std::optional<std::map<std::string, std::string>> files = MtoolsImage(image).ReadAllFiles();
        ASSERT_TRUE(files);
        fat::FatDrive drive(std::make_unique<fat::HostMediumSource>(image));
        std::vector<FoundItem> items;
        EXPECT_EQ(WalkTree(drive, items), dos::error::None);
        for (const auto& [path, content] : *originals_) {
            if (path == touched)
                continue;
            SCOPED_TRACE(path);
            std::string ours;
            const std::string& wanted = content;
            if (path == "\\GROW.TXT" && std::string(GetParam().name) == "MoveFile")
                continue;
            EXPECT_EQ(ReadWholeFile(drive, path, ours), dos::error::None);
            EXPECT_TRUE(ours == wanted);
            ASSERT_TRUE(files->count(path));
            EXPECT_TRUE(files->at(path) == wanted);
        }
    }

    static TempDirectory* base_;
    static std::map<std::string, std::string>* originals_;
    TempDirectory temp_;
};

TempDirectory* InjectedFailures::base_ = nullptr;
std::map<std::string, std::string>* InjectedFailures::originals_ = nullptr;

TEST_P(InjectedFailures, EveryFailingSectorLeavesOtherFilesIntact)
{
    std::string image = temp_.File("crash.img");
    std::uint64_t total = 0;
    ASSERT_EQ(RunOnCopy(image, std::nullopt, total), dos::error::None);
    ASSERT_GT(total, 0u);
    FsckReport clean = CheckImage(image);
    EXPECT_TRUE(clean.clean) << clean.text;

    for (std::uint64_t k = 0; k < total; ++k) {
        SCOPED_TRACE("writes fail after " + std::to_string(k) + " of " + std::to_string(total) + " sectors");
        std::uint64_t written = 0;
        EXPECT_NE(RunOnCopy(image, k, written), dos::error::None);
        EXPECT_EQ(written, k);
        ExpectOthersIntact(image);
        if (HasFatalFailure() || HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, InjectedFailures, testing::ValuesIn(Operations),
                         [](const testing::TestParamInfo<Operation>& param) { return std::string(param.param.name); });

TEST(FullDisk, CallsFailCleanlyAndKeepEverythingElse)
{
    TempDirectory temp;
    std::string image = temp.File("full.img");
    ASSERT_TRUE(MakeFloppyImage(image, FloppyFormatNamed("360K"), "FULL"));
    MtoolsImage tools(image);
    ASSERT_TRUE(tools.WriteFile("\\KEEP.TXT", PatternContent(5000, 1)));
    ASSERT_TRUE(tools.MakeDirectory("\\SUB"));
    for (int i = 0; i < 29; ++i)  // one cluster holds 32 entries: "." and "..", these, one free
        ASSERT_TRUE(tools.WriteFile("\\SUB\\F" + std::to_string(i), "x"));
    fat::FatDrive drive(std::make_unique<fat::HostMediumSource>(image));
    dos::DiskSpace space;
    ASSERT_EQ(drive.GetDiskSpace(space), dos::error::None);
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(drive.Create("\\FILLER", 0, file), dos::error::None);
    std::string filler(std::size_t(space.freeClusters + 1) * space.BytesPerCluster(), 'f');
    std::size_t done = 0;
    EXPECT_EQ(file->Write(filler.data(), filler.size(), done), dos::error::DiskFull);
    file.reset();
    ASSERT_EQ(drive.GetDiskSpace(space), dos::error::None);
    ASSERT_EQ(space.freeClusters, 0u);

    EXPECT_EQ(drive.MakeDirectory("\\NEWDIR"), dos::error::AccessDenied);
    EXPECT_EQ(drive.Create("\\SUB\\F30", 0, file), dos::error::None);  // the last free slot
    file.reset();
    EXPECT_EQ(drive.Create("\\SUB\\F31", 0, file), dos::error::AccessDenied);  // no cluster to grow into
    EXPECT_EQ(WriteWholeFile(drive, "\\SMALL", "y"), dos::error::DiskFull);
    // 5000 bytes leave 120 bytes of their last cluster: that much of an append fits.
    EXPECT_EQ(Append(drive, "\\KEEP.TXT", 2000), dos::error::DiskFull);

    FsckReport report = CheckImage(image);
    EXPECT_TRUE(report.clean) << report.text;
    EXPECT_TRUE(tools.ReadFile("\\KEEP.TXT").value_or("") == PatternContent(5000, 1) + PatternContent(2000, 42).substr(0, 120));
    EXPECT_EQ(tools.ReadFile("\\FILLER").value_or("").size(), filler.size() - space.BytesPerCluster());
}

}  // namespace
}  // namespace dw::test
