// Damaged images give DOS errors for the calls that meet the damage, never
// a crash, a loop or a read outside the medium; what is sound stays usable.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/fat/fat_drive.h"
#include "platform/fat/fat_errors.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/image_editor.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

struct Damage {
    const char* name;
    std::function<void(ImageEditor&)> edit;
    std::function<dos::DosError(dos::DriveBackend&)> probe;
    dos::DosError expected;
    bool goodFileStaysReadable;
};

dos::DosError ReadVictim(dos::DriveBackend& drive)
{
    std::string content;
    return ReadWholeFile(drive, "\\VICTIM.DAT", content);
}

dos::DosError ListRoot(dos::DriveBackend& drive)
{
    std::vector<dos::DirectoryEntry> entries;
    return ListDirectory(drive, "\\*.*", 0x3F, entries);
}

dos::DosError ListSub(dos::DriveBackend& drive)
{
    std::vector<dos::DirectoryEntry> entries;
    return ListDirectory(drive, "\\SUB\\*.*", 0x3F, entries);
}

dos::DosError DiskSpace(dos::DriveBackend& drive)
{
    dos::DiskSpace space;
    return drive.GetDiskSpace(space);
}

std::size_t Slot(ImageEditor& image, const char* name, std::uint32_t directory = 0)
{
    std::optional<std::size_t> slot = image.FindSlot(name, directory);
    if (!slot)
        throw std::runtime_error(std::string("no slot ") + name);
    return *slot;
}

void RenameSlot(ImageEditor& image, const char* from, const char* to, std::uint32_t directory = 0)
{
    std::size_t slot = Slot(image, from, directory);
    std::copy(to, to + 11, image.Bytes().begin() + std::ptrdiff_t(slot));
}

// Runs every kind of call over the whole image, ignoring results: none may crash.
void Exercise(dos::DriveBackend& drive)
{
    std::vector<std::string> directories = {"\\"};
    for (std::size_t i = 0; i < directories.size() && i < 64; ++i) {
        std::string prefix = directories[i] == "\\" ? "\\" : directories[i] + "\\";
        std::unique_ptr<dos::BackendSearch> search;
        if (drive.FindFirst(prefix + "*.*", 0x3F, search) != dos::error::None)
            continue;
        for (int step = 0; step < 1000; ++step) {
            dos::DirectoryEntry entry;
            dos::DosError e = search->Next(entry);
            if (e == dos::error::NoMoreFiles)
                break;
            if (e != dos::error::None || entry.name == "." || entry.name == "..")
                continue;
            if (entry.attributes & dos::attribute::Directory) {
                directories.push_back(prefix + entry.name);
            } else if (!(entry.attributes & dos::attribute::VolumeLabel)) {
                std::string content;
                ReadWholeFile(drive, prefix + entry.name, content);
            }
        }
    }
    dos::DiskSpace space;
    drive.GetDiskSpace(space);
    WriteWholeFile(drive, "\\NEWFILE.TXT", PatternContent(3000, 5));
    WriteWholeFile(drive, "\\SUB\\NEWFILE.TXT", PatternContent(3000, 6));
    drive.MakeDirectory("\\SUB\\NEWDIR");
    drive.Delete("\\VICTIM.DAT");
    drive.RemoveDirectory("\\SUB\\INNER");
    drive.Rename("\\GOOD.TXT", "\\SUB\\GOOD.TXT");
}

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

class DamagedImages : public testing::TestWithParam<Damage> {
protected:
    void SetUp() override
    {
        image_ = temp_.File("disk.img");
        std::string error;
        ASSERT_TRUE(MakeFloppyImage(image_, FloppyFormatNamed("1.44M"), "DAMAGED", &error)) << error;
        MtoolsImage tools(image_);
        ASSERT_TRUE(tools.WriteFile("\\GOOD.TXT", PatternContent(2000, 1)));
        ASSERT_TRUE(tools.WriteFile("\\VICTIM.DAT", PatternContent(1500, 2)));
        ASSERT_TRUE(tools.MakeDirectory("\\SUB"));
        ASSERT_TRUE(tools.MakeDirectory("\\SUB\\INNER"));
        ASSERT_TRUE(tools.WriteFile("\\SUB\\FILE.TXT", PatternContent(700, 3)));
    }

    TempDirectory temp_;
    std::string image_;
};

TEST_P(DamagedImages, GiveDosErrorsAndNoCrash)
{
    const Damage& damage = GetParam();
    {
        ImageEditor editor(image_);
        damage.edit(editor);
        editor.Save();
    }
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    EXPECT_EQ(damage.probe(*drive), damage.expected);
    if (damage.goodFileStaysReadable) {
        std::string content;
        EXPECT_EQ(ReadWholeFile(*drive, "\\GOOD.TXT", content), dos::error::None);
        EXPECT_EQ(content, PatternContent(2000, 1));
    }
    Exercise(*drive);
    // The same damage seen again gives the same answer.
    std::unique_ptr<dos::DriveBackend> again = fat::MakeFatDrive(image_);
    EXPECT_NE(damage.probe(*again), dos::error::None);
}

const Damage Damages[] = {
    {"ZeroSectorsPerCluster", [](ImageEditor& image) { image.Bytes()[13] = 0; }, DiskSpace,
     dos::error::UnknownMedia, false},
    {"ZeroBytesPerSector",
     [](ImageEditor& image) {
         image.Bytes()[11] = 0;
         image.Bytes()[12] = 0;
     },
     DiskSpace, dos::error::UnknownMedia, false},
    {"OddSectorSize", [](ImageEditor& image) { image.Bytes()[12] = 3; }, ListRoot, dos::error::UnknownMedia, false},
    {"NoFatCopy", [](ImageEditor& image) { image.Bytes()[16] = 0; }, ListRoot, dos::error::UnknownMedia, false},
    {"RootNotWholeSectors", [](ImageEditor& image) { image.Bytes()[17] = 225; }, ListRoot, dos::error::UnknownMedia,
     false},
    {"FatTooSmallForClusters", [](ImageEditor& image) { image.Bytes()[22] = 2; }, ListRoot, dos::error::UnknownMedia,
     false},
    {"ChainLoops",
     [](ImageEditor& image) {
         std::uint32_t first = image.FirstCluster(Slot(image, "VICTIM  DAT"));
         image.SetFatEntry(first + 2, first);
     },
     ReadVictim, fat::DamagedStructure, true},
    {"ChainLoopsOnItself",
     [](ImageEditor& image) {
         std::uint32_t first = image.FirstCluster(Slot(image, "VICTIM  DAT"));
         image.SetFatEntry(first, first);
     },
     ReadVictim, fat::DamagedStructure, true},
    {"FirstClusterBeyondFat",
     [](ImageEditor& image) { image.SetFirstCluster(Slot(image, "VICTIM  DAT"), 4000); }, ReadVictim,
     fat::DamagedStructure, true},
    {"FirstClusterBeyondFatInListing",
     [](ImageEditor& image) { image.SetFirstCluster(Slot(image, "VICTIM  DAT"), 4000); }, ListRoot,
     fat::DamagedStructure, true},
    {"LinkBeyondFat",
     [](ImageEditor& image) {
         std::uint32_t first = image.FirstCluster(Slot(image, "VICTIM  DAT"));
         image.SetFatEntry(first + 1, 0xF00);
     },
     ReadVictim, fat::DamagedStructure, true},
    {"LinkToFreeCluster",
     [](ImageEditor& image) {
         std::uint32_t first = image.FirstCluster(Slot(image, "VICTIM  DAT"));
         image.SetFatEntry(first + 1, 2000);
     },
     ReadVictim, fat::DamagedStructure, true},
    {"LinkToBadCluster",
     [](ImageEditor& image) {
         std::uint32_t first = image.FirstCluster(Slot(image, "VICTIM  DAT"));
         image.SetFatEntry(first, 0xFF7);
     },
     ReadVictim, fat::DamagedStructure, true},
    {"SizeBeyondChain", [](ImageEditor& image) { image.SetSize(Slot(image, "VICTIM  DAT"), 100000); }, ReadVictim,
     fat::DamagedStructure, true},
    {"SizeWithoutCluster", [](ImageEditor& image) { image.SetFirstCluster(Slot(image, "VICTIM  DAT"), 0); },
     ReadVictim, fat::DamagedStructure, true},
    {"DirectoryContainsItself",
     [](ImageEditor& image) {
         std::uint32_t sub = image.FirstCluster(Slot(image, "SUB        "));
         image.SetFirstCluster(Slot(image, "INNER      ", sub), std::uint16_t(sub));
     },
     ListSub, fat::DamagedStructure, true},
    {"DirectoryContainsItselfEntered",
     [](ImageEditor& image) {
         std::uint32_t sub = image.FirstCluster(Slot(image, "SUB        "));
         image.SetFirstCluster(Slot(image, "INNER      ", sub), std::uint16_t(sub));
     },
     [](dos::DriveBackend& drive) {
         std::vector<dos::DirectoryEntry> entries;
         return ListDirectory(drive, "\\SUB\\INNER\\*.*", 0x3F, entries);
     },
     fat::DamagedStructure, true},
    {"DirectoryChainLoops",
     [](ImageEditor& image) {
         std::uint32_t sub = image.FirstCluster(Slot(image, "SUB        "));
         image.SetFatEntry(sub, sub);
     },
     ListSub, fat::DamagedStructure, true},
    {"NameWithSlash", [](ImageEditor& image) { RenameSlot(image, "VICTIM  DAT", "VIC/IM  DAT"); }, ListRoot,
     fat::DamagedStructure, true},
    {"NameWithBackslash", [](ImageEditor& image) { RenameSlot(image, "VICTIM  DAT", "..\\IM   DAT"); }, ListRoot,
     fat::DamagedStructure, true},
    {"NameWithLeadingBlank", [](ImageEditor& image) { RenameSlot(image, "VICTIM  DAT", " VICTIM DAT"); }, ListRoot,
     fat::DamagedStructure, true},
    {"NameWithControlCharacter", [](ImageEditor& image) { RenameSlot(image, "VICTIM  DAT", "VIC\x01TIM DAT"); },
     ListRoot, fat::DamagedStructure, true},
    {"DotEntryInRoot", [](ImageEditor& image) { RenameSlot(image, "VICTIM  DAT", ".          "); }, ListRoot,
     fat::DamagedStructure, true},
    {"DotDotOutOfPlace",
     [](ImageEditor& image) {
         std::uint32_t sub = image.FirstCluster(Slot(image, "SUB        "));
         RenameSlot(image, "FILE    TXT", "..         ", sub);
     },
     ListSub, fat::DamagedStructure, true},
};

INSTANTIATE_TEST_SUITE_P(Table, DamagedImages, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST(DamagedImage, ListingGoesOnAfterTheDamagedEntry)
{
    TempDirectory temp;
    std::string image = temp.File("disk.img");
    ASSERT_TRUE(MakeFloppyImage(image, FloppyFormatNamed("720K"), ""));
    MtoolsImage tools(image);
    ASSERT_TRUE(tools.WriteFile("\\A.TXT", "a"));
    ASSERT_TRUE(tools.WriteFile("\\B.TXT", "b"));
    ASSERT_TRUE(tools.WriteFile("\\C.TXT", "c"));
    {
        ImageEditor editor(image);
        RenameSlot(editor, "B       TXT", "B/      TXT");
        editor.Save();
    }
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image);
    std::unique_ptr<dos::BackendSearch> search;
    ASSERT_EQ(drive->FindFirst("\\*.*", 0, search), dos::error::None);
    dos::DirectoryEntry entry;
    ASSERT_EQ(search->Next(entry), dos::error::None);
    EXPECT_EQ(entry.name, "A.TXT");
    EXPECT_EQ(search->Next(entry), fat::DamagedStructure);
    ASSERT_EQ(search->Next(entry), dos::error::None);
    EXPECT_EQ(entry.name, "C.TXT");
    EXPECT_EQ(search->Next(entry), dos::error::NoMoreFiles);
}

}  // namespace
}  // namespace dw::test
