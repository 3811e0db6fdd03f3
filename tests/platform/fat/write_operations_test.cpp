// Every kind of write leaves an image that fsck.fat accepts and that the
// mtools read back to the same contents and attributes.

#include <gtest/gtest.h>

#include <ctime>

#include "platform/fat/fat_drive.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

class WriteOperations : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        image_ = temp_.File("disk.img");
        ASSERT_TRUE(MakeTestImage(image_, GetParam(), "WRITES"));
        ASSERT_TRUE(tools_.WriteFile("\\KEEP.TXT", PatternContent(3000, 11)));
        ASSERT_TRUE(tools_.MakeDirectory("\\SUB"));
        ASSERT_TRUE(tools_.WriteFile("\\SUB\\OLD.DAT", PatternContent(1200, 12)));
        drive_ = fat::MakeFatDrive(image_);
    }

    void ExpectClean()
    {
        FsckReport report = CheckImage(image_);
        EXPECT_TRUE(report.clean) << report.text;
    }

    void ExpectContent(const std::string& path, const std::string& content)
    {
        std::optional<std::string> theirs = tools_.ReadFile(path);
        ASSERT_TRUE(theirs) << tools_.LastError();
        EXPECT_EQ(*theirs, content);
        std::string ours;
        ASSERT_EQ(ReadWholeFile(*drive_, path, ours), dos::error::None);
        EXPECT_EQ(ours, content);
    }

    std::uint32_t FreeClusters()
    {
        dos::DiskSpace space;
        EXPECT_EQ(drive_->GetDiskSpace(space), dos::error::None);
        return space.freeClusters;
    }

    std::uint32_t BytesPerCluster()
    {
        dos::DiskSpace space;
        EXPECT_EQ(drive_->GetDiskSpace(space), dos::error::None);
        return space.BytesPerCluster();
    }

    TempDirectory temp_;
    std::string image_;
    MtoolsImage tools_{temp_.File("disk.img")};
    std::unique_ptr<dos::DriveBackend> drive_;
};

TEST_P(WriteOperations, CreateAndWriteNewFiles)
{
    std::time_t before = std::time(nullptr);
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(511), std::size_t(512), std::size_t(513),
                             std::size_t(4097), std::size_t(20000)}) {
        std::string path = "\\SUB\\F" + std::to_string(size) + ".BIN";
        SCOPED_TRACE(path);
        std::string content = PatternContent(size, std::uint32_t(size));
        ASSERT_EQ(WriteWholeFile(*drive_, path, content), dos::error::None);
        ExpectContent(path, content);
        EXPECT_EQ(tools_.Attributes(path).value_or(0xFF), dos::attribute::Archive);
    }
    ExpectClean();
    ExpectContent("\\KEEP.TXT", PatternContent(3000, 11));

    // The stamp is the local time of the write, as mdir shows it.
    std::vector<dos::DirectoryEntry> entries;
    ASSERT_EQ(ListDirectory(*drive_, "\\SUB\\F1.BIN", 0, entries), dos::error::None);
    ASSERT_EQ(entries.size(), 1u);
    std::tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(DosYear(entries[0].stamp.date), local.tm_year + 1900);
    EXPECT_EQ(DosMonth(entries[0].stamp.date), local.tm_mon + 1);
    std::optional<MtoolsListing> listing = tools_.List("\\SUB");
    ASSERT_TRUE(listing);
    for (const MtoolsEntry& entry : listing->entries) {
        if (entry.name == "F1.BIN") {
            EXPECT_EQ(entry.day, DosDay(entries[0].stamp.date));
            EXPECT_EQ(entry.hour, DosHour(entries[0].stamp.time));
            EXPECT_EQ(entry.minute, DosMinute(entries[0].stamp.time));
        }
    }
}

TEST_P(WriteOperations, CreateOverAnExistingFileEmptiesIt)
{
    std::uint32_t freeBefore = FreeClusters();
    ASSERT_EQ(WriteWholeFile(*drive_, "\\SUB\\OLD.DAT", "short"), dos::error::None);
    ExpectContent("\\SUB\\OLD.DAT", "short");
    EXPECT_EQ(FreeClusters(), freeBefore + (1200 + BytesPerCluster() - 1) / BytesPerCluster() - 1);
    ExpectClean();
}

TEST_P(WriteOperations, AppendSeekPastEndAndTruncate)
{
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(drive_->Open("\\KEEP.TXT", dos::OpenMode::ReadWrite, file), dos::error::None);
    std::uint32_t position = 0;
    ASSERT_EQ(file->Seek(0, dos::SeekOrigin::End, position), dos::error::None);
    EXPECT_EQ(position, 3000u);
    std::size_t done = 0;
    ASSERT_EQ(file->Write("tail", 4, done), dos::error::None);
    EXPECT_EQ(done, 4u);
    std::string expected = PatternContent(3000, 11) + "tail";
    ExpectContent("\\KEEP.TXT", expected);
    ExpectClean();

    // A write beyond the end leaves zeros in the gap.
    ASSERT_EQ(file->Seek(6000, dos::SeekOrigin::Begin, position), dos::error::None);
    ASSERT_EQ(file->Write("far", 3, done), dos::error::None);
    expected += std::string(6000 - expected.size(), '\0') + "far";
    ExpectContent("\\KEEP.TXT", expected);
    ExpectClean();

    // A write of nothing cuts the file at the position.
    ASSERT_EQ(file->Seek(100, dos::SeekOrigin::Begin, position), dos::error::None);
    ASSERT_EQ(file->Write("", 0, done), dos::error::None);
    std::uint32_t length = 0;
    ASSERT_EQ(file->Length(length), dos::error::None);
    EXPECT_EQ(length, 100u);
    ExpectContent("\\KEEP.TXT", expected.substr(0, 100));
    ExpectClean();

    // ... or grows it with zeros.
    ASSERT_EQ(file->Seek(5000, dos::SeekOrigin::Begin, position), dos::error::None);
    ASSERT_EQ(file->Write("", 0, done), dos::error::None);
    ExpectContent("\\KEEP.TXT", expected.substr(0, 100) + std::string(4900, '\0'));
    ASSERT_EQ(file->Close(), dos::error::None);
    ExpectClean();

    ASSERT_EQ(drive_->Open("\\KEEP.TXT", dos::OpenMode::ReadWrite, file), dos::error::None);
    ASSERT_EQ(file->Write("", 0, done), dos::error::None);
    ExpectContent("\\KEEP.TXT", "");
    ExpectClean();
}

TEST_P(WriteOperations, OverwriteInsideAFile)
{
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(drive_->Open("\\KEEP.TXT", dos::OpenMode::Write, file), dos::error::None);
    std::uint32_t position = 0;
    ASSERT_EQ(file->Seek(510, dos::SeekOrigin::Begin, position), dos::error::None);
    std::size_t done = 0;
    ASSERT_EQ(file->Write("0123456789", 10, done), dos::error::None);
    std::string expected = PatternContent(3000, 11);
    expected.replace(510, 10, "0123456789");
    ExpectContent("\\KEEP.TXT", expected);
    char byte = 0;
    EXPECT_EQ(file->Read(&byte, 1, done), dos::error::AccessDenied);
    ExpectClean();
}

TEST_P(WriteOperations, DeleteReturnsTheClusters)
{
    std::uint32_t freeBefore = FreeClusters();
    ASSERT_EQ(drive_->Delete("\\KEEP.TXT"), dos::error::None);
    EXPECT_EQ(FreeClusters(), freeBefore + (3000 + BytesPerCluster() - 1) / BytesPerCluster());
    EXPECT_FALSE(tools_.ReadFile("\\KEEP.TXT"));
    EXPECT_EQ(drive_->Delete("\\KEEP.TXT"), dos::error::FileNotFound);
    EXPECT_EQ(drive_->Delete("\\NODIR\\KEEP.TXT"), dos::error::PathNotFound);
    EXPECT_EQ(drive_->Delete("\\SUB"), dos::error::AccessDenied);
    ExpectClean();
}

TEST_P(WriteOperations, ReadOnlyFilesRefuseChange)
{
    ASSERT_EQ(drive_->SetAttributes("\\KEEP.TXT", dos::attribute::ReadOnly), dos::error::None);
    std::unique_ptr<dos::BackendFile> file;
    EXPECT_EQ(drive_->Open("\\KEEP.TXT", dos::OpenMode::Write, file), dos::error::AccessDenied);
    EXPECT_EQ(drive_->Create("\\KEEP.TXT", 0, file), dos::error::AccessDenied);
    EXPECT_EQ(drive_->Delete("\\KEEP.TXT"), dos::error::AccessDenied);
    EXPECT_EQ(drive_->Open("\\KEEP.TXT", dos::OpenMode::Read, file), dos::error::None);
    ASSERT_EQ(drive_->SetAttributes("\\KEEP.TXT", 0), dos::error::None);
    file.reset();
    EXPECT_EQ(drive_->Delete("\\KEEP.TXT"), dos::error::None);
    ExpectClean();
}

TEST_P(WriteOperations, SetAttributesAsMattribSeesThem)
{
    struct Case {
        std::uint8_t attributes;
        dos::DosError result;
    };
    for (Case c : {Case{dos::attribute::Hidden, dos::error::None},
                   Case{dos::attribute::Hidden | dos::attribute::System | dos::attribute::ReadOnly, dos::error::None},
                   Case{dos::attribute::Archive, dos::error::None}, Case{0, dos::error::None},
                   Case{dos::attribute::VolumeLabel, dos::error::AccessDenied},
                   Case{dos::attribute::Directory, dos::error::AccessDenied}}) {
        SCOPED_TRACE(int(c.attributes));
        std::uint8_t before = tools_.Attributes("\\SUB\\OLD.DAT").value_or(0xFF);
        ASSERT_EQ(drive_->SetAttributes("\\SUB\\OLD.DAT", c.attributes), c.result);
        std::uint8_t expected = c.result == dos::error::None ? c.attributes : before;
        EXPECT_EQ(tools_.Attributes("\\SUB\\OLD.DAT").value_or(0xFF), expected);
        std::uint8_t ours = 0;
        ASSERT_EQ(drive_->GetAttributes("\\SUB\\OLD.DAT", ours), dos::error::None);
        EXPECT_EQ(ours, expected);
        ExpectClean();
    }
    // A directory keeps its directory bit.
    ASSERT_EQ(drive_->SetAttributes("\\SUB", dos::attribute::Hidden), dos::error::None);
    std::uint8_t ours = 0;
    ASSERT_EQ(drive_->GetAttributes("\\SUB", ours), dos::error::None);
    EXPECT_EQ(ours, dos::attribute::Hidden | dos::attribute::Directory);
    EXPECT_EQ(tools_.Attributes("\\SUB").value_or(0xFF), dos::attribute::Hidden);
    EXPECT_EQ(drive_->GetAttributes("\\", ours), dos::error::FileNotFound);
    ExpectClean();
}

TEST_P(WriteOperations, MakeAndRemoveDirectories)
{
    ASSERT_EQ(drive_->MakeDirectory("\\NEW"), dos::error::None);
    ASSERT_EQ(drive_->MakeDirectory("\\NEW\\DEEPER"), dos::error::None);
    EXPECT_EQ(drive_->MakeDirectory("\\NEW"), dos::error::AccessDenied);
    EXPECT_EQ(drive_->MakeDirectory("\\KEEP.TXT"), dos::error::AccessDenied);
    EXPECT_EQ(drive_->MakeDirectory("\\MISSING\\X"), dos::error::PathNotFound);
    EXPECT_EQ(drive_->MakeDirectory("\\"), dos::error::AccessDenied);
    ExpectClean();
    std::optional<MtoolsListing> listing = tools_.List("\\NEW");
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->entries.size(), 3u);
    EXPECT_EQ(listing->entries[0].name, ".");
    EXPECT_EQ(listing->entries[1].name, "..");
    EXPECT_EQ(listing->entries[2].name, "DEEPER");
    EXPECT_EQ(drive_->CheckDirectory("\\NEW\\DEEPER"), dos::error::None);

    ASSERT_EQ(WriteWholeFile(*drive_, "\\NEW\\DEEPER\\IN.TXT", "inside"), dos::error::None);
    ExpectContent("\\NEW\\DEEPER\\IN.TXT", "inside");
    EXPECT_EQ(drive_->RemoveDirectory("\\NEW\\DEEPER"), dos::error::AccessDenied);
    EXPECT_EQ(drive_->RemoveDirectory("\\NEW"), dos::error::AccessDenied);
    EXPECT_EQ(drive_->RemoveDirectory("\\"), dos::error::AccessDenied);
    EXPECT_EQ(drive_->RemoveDirectory("\\KEEP.TXT"), dos::error::PathNotFound);
    EXPECT_EQ(drive_->RemoveDirectory("\\NOPE"), dos::error::PathNotFound);
    ASSERT_EQ(drive_->Delete("\\NEW\\DEEPER\\IN.TXT"), dos::error::None);
    std::uint32_t freeBefore = FreeClusters();
    ASSERT_EQ(drive_->RemoveDirectory("\\NEW\\DEEPER"), dos::error::None);
    ASSERT_EQ(drive_->RemoveDirectory("\\NEW"), dos::error::None);
    EXPECT_EQ(FreeClusters(), freeBefore + 2);
    EXPECT_EQ(drive_->CheckDirectory("\\NEW"), dos::error::PathNotFound);
    ExpectClean();
}

TEST_P(WriteOperations, SubdirectoryGrowsByClusters)
{
    std::uint32_t perCluster = BytesPerCluster() / 32;
    std::uint32_t files = perCluster * 2 + 3;  // two and a bit clusters of entries
    for (std::uint32_t i = 0; i < files; ++i)
        ASSERT_EQ(WriteWholeFile(*drive_, "\\SUB\\N" + std::to_string(i), std::to_string(i)), dos::error::None);
    ExpectClean();
    std::optional<MtoolsListing> listing = tools_.List("\\SUB");
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->entries.size(), files + 3);  // ".", "..", OLD.DAT
    ExpectContent("\\SUB\\N" + std::to_string(files - 1), std::to_string(files - 1));
}

TEST_P(WriteOperations, FullRootDirectoryRefusesNewEntries)
{
    std::uint32_t rootEntries = tools_.Geometry()->rootEntries;
    // The label, KEEP.TXT and SUB already take three slots.
    for (std::uint32_t i = 3; i < rootEntries; ++i)
        ASSERT_EQ(WriteWholeFile(*drive_, "\\R" + std::to_string(i), ""), dos::error::None) << i;
    std::unique_ptr<dos::BackendFile> file;
    EXPECT_EQ(drive_->Create("\\ONEMORE", 0, file), dos::error::AccessDenied);
    EXPECT_EQ(drive_->MakeDirectory("\\ONEDIR"), dos::error::AccessDenied);
    ExpectClean();
}

TEST_P(WriteOperations, RenameInPlaceAndAcrossDirectories)
{
    ASSERT_EQ(drive_->Rename("\\KEEP.TXT", "\\KEPT.TXT"), dos::error::None);
    ExpectContent("\\KEPT.TXT", PatternContent(3000, 11));
    ASSERT_EQ(drive_->Rename("\\KEPT.TXT", "\\SUB\\MOVED.TXT"), dos::error::None);
    ExpectContent("\\SUB\\MOVED.TXT", PatternContent(3000, 11));
    EXPECT_FALSE(tools_.ReadFile("\\KEPT.TXT"));
    ASSERT_EQ(drive_->Rename("\\SUB", "\\BOX"), dos::error::None);
    ExpectContent("\\BOX\\OLD.DAT", PatternContent(1200, 12));
    ExpectClean();

    EXPECT_EQ(drive_->Rename("\\BOX\\OLD.DAT", "\\BOX\\MOVED.TXT"), dos::error::AccessDenied);
    EXPECT_EQ(drive_->Rename("\\BOX\\OLD.DAT", "\\BOX\\OLD.DAT"), dos::error::AccessDenied);
    EXPECT_EQ(drive_->Rename("\\NOPE", "\\X"), dos::error::FileNotFound);
    EXPECT_EQ(drive_->Rename("\\BOX\\OLD.DAT", "\\NODIR\\X"), dos::error::PathNotFound);
    EXPECT_EQ(drive_->Rename("\\BOX\\OLD.DAT", "\\BOX\\BAD+NAME"), dos::error::PathNotFound);
    ASSERT_EQ(drive_->MakeDirectory("\\OTHER"), dos::error::None);
    EXPECT_EQ(drive_->Rename("\\OTHER", "\\BOX\\OTHER"), dos::error::AccessDenied);
    ExpectClean();
}

TEST_P(WriteOperations, DiskFullWritesWhatFitsAndLosesNoCluster)
{
    std::uint32_t cluster = BytesPerCluster();
    std::uint32_t free = FreeClusters();
    std::string big = PatternContent(std::size_t(free + 5) * cluster, 99);
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(drive_->Create("\\BIG.DAT", 0, file), dos::error::None);
    std::size_t done = 0;
    EXPECT_EQ(file->Write(big.data(), 100, done), dos::error::None);
    EXPECT_EQ(file->Write(big.data() + 100, big.size() - 100, done), dos::error::DiskFull);
    EXPECT_EQ(done, std::size_t(free) * cluster - 100);
    EXPECT_EQ(file->Write("x", 1, done), dos::error::DiskFull);
    EXPECT_EQ(done, 0u);
    ASSERT_EQ(file->Close(), dos::error::None);
    file.reset();
    EXPECT_EQ(FreeClusters(), 0u);
    ExpectClean();
    ExpectContent("\\BIG.DAT", big.substr(0, std::size_t(free) * cluster));
    ExpectContent("\\KEEP.TXT", PatternContent(3000, 11));

    ASSERT_EQ(drive_->Delete("\\BIG.DAT"), dos::error::None);
    EXPECT_EQ(FreeClusters(), free);
    ExpectClean();
}

TEST_P(WriteOperations, DateAndTimeSetOnAHandleLandAtClose)
{
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(drive_->Open("\\KEEP.TXT", dos::OpenMode::ReadWrite, file), dos::error::None);
    dos::DosDateTime stamp{std::uint16_t((12 << 9) | (7 << 5) | 4), std::uint16_t((21 << 11) | (15 << 5) | 9)};
    ASSERT_EQ(file->SetDateTime(stamp), dos::error::None);
    std::size_t done = 0;
    ASSERT_EQ(file->Write("abc", 3, done), dos::error::None);
    dos::DosDateTime seen;
    ASSERT_EQ(file->GetDateTime(seen), dos::error::None);
    EXPECT_EQ(seen, stamp);
    ASSERT_EQ(file->Close(), dos::error::None);
    std::optional<MtoolsListing> listing = tools_.List("\\");
    ASSERT_TRUE(listing);
    bool found = false;
    for (const MtoolsEntry& entry : listing->entries) {
        if (entry.name != "KEEP.TXT")
            continue;
        found = true;
        EXPECT_EQ(entry.year, 1992);
        EXPECT_EQ(entry.month, 7);
        EXPECT_EQ(entry.day, 4);
        EXPECT_EQ(entry.hour, 21);
        EXPECT_EQ(entry.minute, 15);
    }
    EXPECT_TRUE(found);
    ExpectClean();
}

TEST_P(WriteOperations, HandlesOfOneFileShareItsState)
{
    std::unique_ptr<dos::BackendFile> writer;
    std::unique_ptr<dos::BackendFile> reader;
    ASSERT_EQ(drive_->Create("\\SHARED.TXT", 0, writer), dos::error::None);
    ASSERT_EQ(drive_->Open("\\SHARED.TXT", dos::OpenMode::Read, reader), dos::error::None);
    std::string content = PatternContent(5000, 7);
    std::size_t done = 0;
    ASSERT_EQ(writer->Write(content.data(), content.size(), done), dos::error::None);
    std::string back(content.size(), '\0');
    ASSERT_EQ(reader->Read(back.data(), back.size(), done), dos::error::None);
    EXPECT_EQ(done, content.size());
    EXPECT_EQ(back, content);
    // An open file is neither deleted, renamed nor emptied by creating it again.
    EXPECT_EQ(drive_->Delete("\\SHARED.TXT"), dos::error::AccessDenied);
    EXPECT_EQ(drive_->Rename("\\SHARED.TXT", "\\OTHER.TXT"), dos::error::AccessDenied);
    std::unique_ptr<dos::BackendFile> again;
    EXPECT_EQ(drive_->Create("\\SHARED.TXT", 0, again), dos::error::AccessDenied);
    EXPECT_FALSE(again);
    std::uint32_t length = 0;
    ASSERT_EQ(reader->Length(length), dos::error::None);
    EXPECT_EQ(length, content.size());
    writer.reset();
    EXPECT_EQ(drive_->Create("\\SHARED.TXT", 0, again), dos::error::AccessDenied);  // the reader still has it
    reader.reset();
    ASSERT_EQ(drive_->Create("\\SHARED.TXT", 0, again), dos::error::None);
    again.reset();
    ExpectContent("\\SHARED.TXT", "");
    EXPECT_EQ(drive_->Delete("\\SHARED.TXT"), dos::error::None);
    ExpectClean();
}

TEST_P(WriteOperations, NamesAreTakenAsDosTakesThem)
{
    // Long parts are cut, blanks after a part are ignored, letters are upper case.
    ASSERT_EQ(WriteWholeFile(*drive_, "\\LONGFILENAME.TEXT", "cut"), dos::error::None);
    ExpectContent("\\LONGFILE.TEX", "cut");
    ASSERT_EQ(WriteWholeFile(*drive_, "\\DWMARK.DAT  ", ""), dos::error::None);
    ExpectContent("\\DWMARK.DAT", "");
    std::unique_ptr<dos::BackendFile> file;
    // A blank inside a name is kept, as FAT allows.
    ASSERT_EQ(WriteWholeFile(*drive_, "\\MY FILE.TXT", "blank"), dos::error::None);
    std::string blank;
    ASSERT_EQ(ReadWholeFile(*drive_, "\\MY FILE.TXT", blank), dos::error::None);
    EXPECT_EQ(blank, "blank");
    for (const char* bad : {"\\A+B", "\\ A", "\\A.B.C", "\\*.TXT", "\\A?", "\\.", "\\..", "\\"})
        EXPECT_NE(drive_->Create(bad, 0, file), dos::error::None) << bad;
    // DOS would open the device, whatever the extension: no file takes such a name.
    for (const char* device : {"\\CON", "\\NUL.TXT", "\\CLOCK$", "\\AUX", "\\LPT1.DOC", "\\SUB\\PRN  .X"}) {
        EXPECT_EQ(drive_->Create(device, 0, file), dos::error::AccessDenied) << device;
        EXPECT_EQ(drive_->MakeDirectory(device), dos::error::AccessDenied) << device;
        EXPECT_EQ(drive_->Rename("\\KEEP.TXT", device), dos::error::AccessDenied) << device;
    }
    ASSERT_EQ(WriteWholeFile(*drive_, "\\CONFIG.SYS", "not a device"), dos::error::None);
    ASSERT_EQ(WriteWholeFile(*drive_, "\\COM5", "not a device of DOS"), dos::error::None);
    ExpectClean();
}

INSTANTIATE_TEST_SUITE_P(Floppies, WriteOperations, testing::Values("360K", "1.44M", "2.88M", "FAT16"),
                         FormatTestName);

}  // namespace
}  // namespace dw::test
