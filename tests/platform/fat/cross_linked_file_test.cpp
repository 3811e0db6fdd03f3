// Files whose chains run into each other on a damaged floppy: deleting,
// emptying or cutting one of them would free clusters the other still
// holds, so each such change is refused, nothing is written, and both files
// read as before. A sound file beside them stays deletable.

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

const std::string LongContent = PatternContent(3000, 7);
const std::string ShortContent = "twenty-three bytes long";

std::size_t SlotOf(const ImageEditor& image, const char* paddedName, std::uint32_t directory = 0)
{
    std::optional<std::size_t> slot = image.FindSlot(paddedName, directory);
    if (!slot)
        throw std::runtime_error(std::string("no slot ") + paddedName);
    return *slot;
}

std::uint32_t LastCluster(const ImageEditor& image, std::uint32_t cluster)
{
    while (image.FatEntry(cluster) < 0xFF8)
        cluster = image.FatEntry(cluster);
    return cluster;
}

// \AUNT\F0.BIN's last cluster linked on into README.TXT's only cluster.
void FileRunsIntoAnotherFile(ImageEditor& image)
{
    std::uint32_t aunt = image.FirstCluster(SlotOf(image, "AUNT       "));
    std::uint32_t f0 = image.FirstCluster(SlotOf(image, "F0      BIN", aunt));
    image.SetFatEntry(LastCluster(image, f0), image.FirstCluster(SlotOf(image, "README  TXT")));
}

// README.TXT's entry made to start at F0.BIN's second cluster: its one
// cluster is the tail of F0.BIN's chain.
void EntryStartsInsideAnotherChain(ImageEditor& image)
{
    std::uint32_t aunt = image.FirstCluster(SlotOf(image, "AUNT       "));
    std::uint32_t f0 = image.FirstCluster(SlotOf(image, "F0      BIN", aunt));
    image.SetFirstCluster(SlotOf(image, "README  TXT"), std::uint16_t(LastCluster(image, f0)));
}

// README.TXT's entry made to name F0.BIN's first cluster: two entries, one chain.
void TwoEntriesOneChain(ImageEditor& image)
{
    std::uint32_t aunt = image.FirstCluster(SlotOf(image, "AUNT       "));
    image.SetFirstCluster(SlotOf(image, "README  TXT"), image.FirstCluster(SlotOf(image, "F0      BIN", aunt)));
}

// README.TXT's only cluster linked on into the directory \AUNT's first cluster.
void FileRunsIntoADirectory(ImageEditor& image)
{
    image.SetFatEntry(image.FirstCluster(SlotOf(image, "README  TXT")), image.FirstCluster(SlotOf(image, "AUNT       ")));
}

// F0.BIN's last cluster linked back to its own first cluster.
void ChainLoopsOntoItself(ImageEditor& image)
{
    std::uint32_t aunt = image.FirstCluster(SlotOf(image, "AUNT       "));
    std::uint32_t f0 = image.FirstCluster(SlotOf(image, "F0      BIN", aunt));
    image.SetFatEntry(LastCluster(image, f0), f0);
}

dos::DosError Truncate(dos::DriveBackend& drive, const std::string& path, std::uint32_t length)
{
    std::unique_ptr<dos::BackendFile> file;
    if (dos::DosError e = drive.Open(path, dos::OpenMode::ReadWrite, file))
        return e;
    std::uint32_t position = 0;
    std::size_t done = 0;
    dos::DosError result = file->Seek(length, dos::SeekOrigin::Begin, position);
    if (result == dos::error::None)
        result = file->Write("", 0, done);
    file->Close();
    return result;
}

struct CrossLinkCase {
    const char* name;
    std::function<void(ImageEditor&)> damage;
    std::function<dos::DosError(dos::DriveBackend&)> change;
    // Where a new file still goes: not into a directory whose chain is damaged.
    const char* newFile = "\\AUNT\\NEW.TXT";
};

const CrossLinkCase CrossLinkCases[] = {
    {"DeleteTheFileThatRunsIn", FileRunsIntoAnotherFile,
     [](dos::DriveBackend& drive) { return drive.Delete("\\AUNT\\F0.BIN"); }},
    {"DeleteTheFileItRunsInto", FileRunsIntoAnotherFile,
     [](dos::DriveBackend& drive) { return drive.Delete("\\README.TXT"); }},
    {"CreateOverTheFileThatRunsIn", FileRunsIntoAnotherFile,
     [](dos::DriveBackend& drive) {
         std::unique_ptr<dos::BackendFile> file;
         return drive.Create("\\AUNT\\F0.BIN", 0, file);
     }},
    {"CutTheFileThatRunsIn", FileRunsIntoAnotherFile,
     [](dos::DriveBackend& drive) { return Truncate(drive, "\\AUNT\\F0.BIN", 100); }},
    {"DeleteAnEntryStartingInsideAChain", EntryStartsInsideAnotherChain,
     [](dos::DriveBackend& drive) { return drive.Delete("\\README.TXT"); }},
    {"DeleteTheChainAnotherEntryStartsIn", EntryStartsInsideAnotherChain,
     [](dos::DriveBackend& drive) { return drive.Delete("\\AUNT\\F0.BIN"); }},
    {"DeleteOneOfTwoEntriesOfAChain", TwoEntriesOneChain,
     [](dos::DriveBackend& drive) { return drive.Delete("\\README.TXT"); }},
    {"DeleteAFileThatRunsIntoADirectory", FileRunsIntoADirectory,
     [](dos::DriveBackend& drive) { return drive.Delete("\\README.TXT"); }, "\\NEW.TXT"},
    {"CutAFileThatRunsIntoADirectory", FileRunsIntoADirectory,
     [](dos::DriveBackend& drive) { return Truncate(drive, "\\README.TXT", 0); }, "\\NEW.TXT"},
    {"EmptyOneOfTwoEntriesOfAChain", TwoEntriesOneChain,
     [](dos::DriveBackend& drive) {
         std::unique_ptr<dos::BackendFile> file;
         return drive.Create("\\AUNT\\F0.BIN", 0, file);
     }},
};

class CrossLinkedFiles : public testing::TestWithParam<CrossLinkCase> {
protected:
    void SetUp() override
    {
        image_ = temp_.File("disk.img");
        std::string error;
        ASSERT_TRUE(MakeFloppyImage(image_, FloppyFormatNamed("1.44M"), "CROSSED", &error)) << error;
        MtoolsImage tools(image_);
        ASSERT_TRUE(tools.WriteFile("\\README.TXT", ShortContent));
        ASSERT_TRUE(tools.MakeDirectory("\\AUNT"));
        ASSERT_TRUE(tools.WriteFile("\\AUNT\\F0.BIN", LongContent));
        ASSERT_TRUE(tools.WriteFile("\\SOUND.TXT", "sound"));
    }

    std::string ContentOf(dos::DriveBackend& drive, const std::string& path)
    {
        std::string content;
        dos::DosError e = ReadWholeFile(drive, path, content);
        return e == dos::error::None ? content : "error " + std::to_string(e);
    }

    TempDirectory temp_;
    std::string image_;
};

TEST_P(CrossLinkedFiles, AreLeftAsTheyAreAndFreeNothing)
{
    {
        ImageEditor editor(image_);
        GetParam().damage(editor);
        editor.Save();
    }
    const std::vector<std::uint8_t> before = ReadHostBytes(image_);
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    const std::string f0Before = ContentOf(*drive, "\\AUNT\\F0.BIN");
    const std::string readmeBefore = ContentOf(*drive, "\\README.TXT");

    EXPECT_EQ(GetParam().change(*drive), fat::DamagedStructure);
    EXPECT_TRUE(ReadHostBytes(image_) == before) << "the image was written";
    EXPECT_EQ(ContentOf(*drive, "\\AUNT\\F0.BIN"), f0Before);
    EXPECT_EQ(ContentOf(*drive, "\\README.TXT"), readmeBefore);

    ASSERT_EQ(drive->Delete("\\SOUND.TXT"), dos::error::None) << "a sound file stays deletable";
    ASSERT_EQ(WriteWholeFile(*drive, GetParam().newFile, "new"), dos::error::None);
    EXPECT_EQ(ContentOf(*drive, "\\README.TXT"), readmeBefore);
}

// A chain that loops back onto its own start holds no other file's cluster:
// deleting it ends in no endless walk, and the other files stay whole.
TEST_F(CrossLinkedFiles, AChainLoopingOntoItselfIsDeletedWithoutHarmToOthers)
{
    {
        ImageEditor editor(image_);
        ChainLoopsOntoItself(editor);
        editor.Save();
    }
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    const dos::DosError deleted = drive->Delete("\\AUNT\\F0.BIN");
    EXPECT_TRUE(deleted == dos::error::None || deleted == fat::DamagedStructure) << deleted;
    EXPECT_EQ(ContentOf(*drive, "\\README.TXT"), ShortContent);
    EXPECT_EQ(ContentOf(*drive, "\\SOUND.TXT"), "sound");
    ASSERT_EQ(WriteWholeFile(*drive, "\\AUNT\\NEW.TXT", LongContent), dos::error::None);
    EXPECT_EQ(ContentOf(*drive, "\\README.TXT"), ShortContent);
    EXPECT_EQ(ContentOf(*drive, "\\AUNT\\NEW.TXT"), LongContent);
}

INSTANTIATE_TEST_SUITE_P(Table, CrossLinkedFiles, testing::ValuesIn(CrossLinkCases),
                         [](const testing::TestParamInfo<CrossLinkCase>& param) {
                             return TestNameOf(param.param.name);
                         });

}  // namespace
}  // namespace dw::test
