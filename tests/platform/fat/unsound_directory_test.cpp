// Directories a damaged floppy holds: a listing shows every entry it can
// read and skips a damaged one, and nothing is written into, or removed
// from, a "directory" that is not a real one.

#include <gtest/gtest.h>

#include <functional>

#include "platform/fat/fat_drive.h"
#include "platform/fat/fat_errors.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/image_editor.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"
#include "tests/support/test_name.h"

namespace dw::test {
namespace {

constexpr std::uint8_t EveryEntry = 0x3F;

std::size_t SlotOf(ImageEditor& image, const char* paddedName, std::uint32_t directory = 0)
{
    std::optional<std::size_t> slot = image.FindSlot(paddedName, directory);
    if (!slot)
        throw std::runtime_error(std::string("no slot ") + paddedName);
    return *slot;
}

void Rename(ImageEditor& image, std::size_t slot, const char* paddedName)
{
    std::copy(paddedName, paddedName + 11, image.Bytes().begin() + std::ptrdiff_t(slot));
}

// Every entry of a directory through the search, going on after each
// damaged entry as a scan does; the damaged ones count as "?".
std::vector<std::string> ListGoingOn(dos::DriveBackend& drive, const std::string& pattern)
{
    std::vector<std::string> names;
    std::unique_ptr<dos::BackendSearch> search;
    if (drive.FindFirst(pattern, EveryEntry, search) != dos::error::None)
        return {"FindFirst failed"};
    for (int step = 0; step < 1000; ++step) {
        dos::DirectoryEntry entry;
        dos::DosError e = search->Next(entry);
        if (e == dos::error::NoMoreFiles)
            break;
        names.push_back(e == dos::error::None ? entry.name : "?");
    }
    return names;
}

class UnsoundDirectories : public testing::Test {
protected:
    void SetUp() override
    {
        image_ = temp_.File("disk.img");
        std::string error;
        ASSERT_TRUE(MakeFloppyImage(image_, FloppyFormatNamed("1.44M"), "UNSOUND", &error)) << error;
        MtoolsImage tools(image_);
        ASSERT_TRUE(tools.WriteFile("\\BIG.DAT", PatternContent(4000, 1)));
        ASSERT_TRUE(tools.WriteFile("\\FAKE", ""));
        ASSERT_TRUE(tools.WriteFile("\\AFTER.TXT", "after"));
        ASSERT_TRUE(tools.MakeDirectory("\\SUB"));
        ASSERT_TRUE(tools.MakeDirectory("\\SUB\\INNER"));
        ASSERT_TRUE(tools.WriteFile("\\SUB\\FILE.TXT", "file"));
        ASSERT_TRUE(tools.WriteFile("\\SUB\\INNER\\DEEP.TXT", "deep"));
    }

    void Edit(const std::function<void(ImageEditor&)>& edit)
    {
        ImageEditor editor(image_);
        edit(editor);
        editor.Save();
    }

    TempDirectory temp_;
    std::string image_;
};

TEST_F(UnsoundDirectories, ABlankInsideANameIsAName)
{
    Edit([](ImageEditor& image) { Rename(image, SlotOf(image, "AFTER   TXT"), "MY FILE TXT"); });
    ASSERT_TRUE(CheckImage(image_).clean) << CheckImage(image_).text;
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    EXPECT_EQ(ListGoingOn(*drive, "\\*.*"), (std::vector<std::string>{"UNSOUND", "BIG.DAT", "FAKE", "MY FILE.TXT", "SUB"}));
    std::string content;
    ASSERT_EQ(ReadWholeFile(*drive, "\\MY FILE.TXT", content), dos::error::None);
    EXPECT_EQ(content, "after");
    EXPECT_EQ(drive->SetAttributes("\\MY FILE.TXT", dos::attribute::ReadOnly), dos::error::None);
    EXPECT_TRUE(CheckImage(image_).clean);
}

TEST_F(UnsoundDirectories, ADamagedEntryHidesNothingAfterIt)
{
    // A start cluster past the end of the volume, in the root and in a subdirectory.
    Edit([](ImageEditor& image) {
        image.SetFirstCluster(SlotOf(image, "BIG     DAT"), 4000);
        std::uint32_t sub = image.FirstCluster(SlotOf(image, "SUB        "));
        image.SetFirstCluster(SlotOf(image, "INNER      ", sub), 4001);
    });
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    EXPECT_EQ(ListGoingOn(*drive, "\\*.*"), (std::vector<std::string>{"UNSOUND", "?", "FAKE", "AFTER.TXT", "SUB"}));
    EXPECT_EQ(ListGoingOn(*drive, "\\SUB\\*.*"), (std::vector<std::string>{".", "..", "?", "FILE.TXT"}));
}

struct UnsoundCase {
    const char* name;
    std::function<void(ImageEditor&)> damage;
    std::function<dos::DosError(dos::DriveBackend&)> change;
};

// "\FAKE" made a directory whose cluster lies inside BIG.DAT's chain.
void FakeDirectoryInsideAFile(ImageEditor& image)
{
    std::size_t fake = SlotOf(image, "FAKE       ");
    image.Bytes()[fake + 11] = dos::attribute::Directory;
    image.SetFirstCluster(fake, std::uint16_t(image.FirstCluster(SlotOf(image, "BIG     DAT")) + 2));
}

// BIG.DAT's last cluster linked on into \SUB's cluster: \SUB keeps its "."
// and "..", but its cluster is also the tail of a file.
void FileChainRunsIntoADirectory(ImageEditor& image)
{
    std::uint32_t big = image.FirstCluster(SlotOf(image, "BIG     DAT"));
    std::uint32_t last = big;
    while (image.FatEntry(last) < 0xFF8)
        last = image.FatEntry(last);
    image.SetFatEntry(last, image.FirstCluster(SlotOf(image, "SUB        ")));
}

// \SUB\INNER's ".." names the root instead of \SUB.
void DotDotNamesAnotherParent(ImageEditor& image)
{
    std::uint32_t sub = image.FirstCluster(SlotOf(image, "SUB        "));
    std::uint32_t inner = image.FirstCluster(SlotOf(image, "INNER      ", sub));
    std::size_t dotDot = image.ClusterOffset(inner) + 32;
    image.Bytes()[dotDot + 26] = 0;
    image.Bytes()[dotDot + 27] = 0;
}

class UnsoundDirectoryChanges : public UnsoundDirectories, public testing::WithParamInterface<UnsoundCase> {};

TEST_P(UnsoundDirectoryChanges, AreRefusedAndWriteNothing)
{
    Edit(GetParam().damage);
    std::vector<std::uint8_t> before = ReadHostBytes(image_);
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    EXPECT_EQ(GetParam().change(*drive), fat::DamagedStructure);
    EXPECT_TRUE(ReadHostBytes(image_) == before) << "the image was written";
    std::string content;
    ASSERT_EQ(ReadWholeFile(*drive, "\\BIG.DAT", content), dos::error::None);
    EXPECT_EQ(content, PatternContent(4000, 1));
}

dos::DosError CreateIn(dos::DriveBackend& drive, const std::string& path)
{
    std::unique_ptr<dos::BackendFile> file;
    return drive.Create(path, 0, file);
}

const UnsoundCase UnsoundCases[] = {
    {"MarkerIntoAFakeDirectory", FakeDirectoryInsideAFile,
     [](dos::DriveBackend& drive) { return CreateIn(drive, "\\FAKE\\DWMARK.DAT"); }},
    {"RemoveAFakeDirectory", FakeDirectoryInsideAFile,
     [](dos::DriveBackend& drive) { return drive.RemoveDirectory("\\FAKE"); }},
    {"MakeDirectoryInAFakeDirectory", FakeDirectoryInsideAFile,
     [](dos::DriveBackend& drive) { return drive.MakeDirectory("\\FAKE\\NEW"); }},
    {"MoveIntoAFakeDirectory", FakeDirectoryInsideAFile,
     [](dos::DriveBackend& drive) { return drive.Rename("\\AFTER.TXT", "\\FAKE\\AFTER.TXT"); }},
    {"CreateInACrossLinkedDirectory", FileChainRunsIntoADirectory,
     [](dos::DriveBackend& drive) { return CreateIn(drive, "\\SUB\\NEW.TXT"); }},
    {"DeleteInACrossLinkedDirectory", FileChainRunsIntoADirectory,
     [](dos::DriveBackend& drive) { return drive.Delete("\\SUB\\FILE.TXT"); }},
    {"AttributesInACrossLinkedDirectory", FileChainRunsIntoADirectory,
     [](dos::DriveBackend& drive) { return drive.SetAttributes("\\SUB\\FILE.TXT", dos::attribute::Hidden); }},
    {"CreateUnderAWrongParent", DotDotNamesAnotherParent,
     [](dos::DriveBackend& drive) { return CreateIn(drive, "\\SUB\\INNER\\NEW.TXT"); }},
    {"OpenForWritingUnderAWrongParent", DotDotNamesAnotherParent,
     [](dos::DriveBackend& drive) {
         std::unique_ptr<dos::BackendFile> file;
         return drive.Open("\\SUB\\INNER\\DEEP.TXT", dos::OpenMode::ReadWrite, file);
     }},
    {"RenameUnderAWrongParent", DotDotNamesAnotherParent,
     [](dos::DriveBackend& drive) { return drive.Rename("\\SUB\\INNER\\DEEP.TXT", "\\SUB\\INNER\\D.TXT"); }},
};

INSTANTIATE_TEST_SUITE_P(Table, UnsoundDirectoryChanges, testing::ValuesIn(UnsoundCases),
                         [](const testing::TestParamInfo<UnsoundCase>& param) { return TestNameOf(param.param.name); });

// \EMPTY's cluster linked on into ZEROS.DAT's chain: its "." and ".." are
// right and its clusters are linked from its own chain alone, but the file's
// zeros read as free slots. Removing it would free the file's clusters.
TEST_F(UnsoundDirectories, ADirectoryWhoseChainRunsIntoAFileIsNeitherWrittenNorRemoved)
{
    {
        MtoolsImage tools(image_);
        ASSERT_TRUE(tools.WriteFile("\\ZEROS.DAT", std::string(4000, '\0')));
        ASSERT_TRUE(tools.MakeDirectory("\\EMPTY"));
    }
    Edit([](ImageEditor& image) {
        image.SetFatEntry(image.FirstCluster(SlotOf(image, "EMPTY      ")),
                          image.FirstCluster(SlotOf(image, "ZEROS   DAT")));
    });
    const std::vector<std::uint8_t> before = ReadHostBytes(image_);
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    EXPECT_EQ(drive->RemoveDirectory("\\EMPTY"), fat::DamagedStructure);
    std::unique_ptr<dos::BackendFile> file;
    EXPECT_EQ(drive->Create("\\EMPTY\\DWMARK.DAT", 0, file), fat::DamagedStructure);
    EXPECT_TRUE(ReadHostBytes(image_) == before) << "the image was written";
    std::string content;
    ASSERT_EQ(ReadWholeFile(*drive, "\\ZEROS.DAT", content), dos::error::None);
    EXPECT_EQ(content, std::string(4000, '\0'));
    ASSERT_EQ(WriteWholeFile(*drive, "\\SUB\\NEW.TXT", "new"), dos::error::None) << "the sound ones stay writable";
}

TEST_F(UnsoundDirectories, SoundDirectoriesStayWritable)
{
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    ASSERT_EQ(WriteWholeFile(*drive, "\\SUB\\INNER\\NEW.TXT", "new"), dos::error::None);
    ASSERT_EQ(drive->MakeDirectory("\\SUB\\EMPTY"), dos::error::None);
    ASSERT_EQ(drive->RemoveDirectory("\\SUB\\EMPTY"), dos::error::None);
    ASSERT_EQ(drive->Delete("\\SUB\\INNER\\DEEP.TXT"), dos::error::None);
    ASSERT_EQ(drive->Rename("\\SUB\\FILE.TXT", "\\SUB\\INNER\\FILE.TXT"), dos::error::None);
    FsckReport report = CheckImage(image_);
    EXPECT_TRUE(report.clean) << report.text;
}

}  // namespace
}  // namespace dw::test
