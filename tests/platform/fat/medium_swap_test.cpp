// A floppy swapped in a drive that the driver holds open: seen by the change
// line where the drive has one and by what the floppy holds where it has
// not, before any write and at the check after a prompt; a burst of calls
// is served from the caches; writes go in runs of adjacent sectors.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/fat_errors.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/swappable_drive.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

using Floppy = SwappableDrive::Floppy;

// Longer than the moment for which a check vouches for the medium.
void PauseAsAPersonWould()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
}

class MediumSwap : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        const std::string first = temp_.File("first.img");
        const std::string second = temp_.File("second.img");
        const std::string copy = temp_.File("copy.img");
        ASSERT_TRUE(MakeFloppyImage(first, FloppyFormatNamed("1.44M"), "FIRST"));
        ASSERT_TRUE(MtoolsImage(first).WriteFile("\\ONE.TXT", PatternContent(3000, 1)));
        ASSERT_TRUE(MtoolsImage(first).MakeDirectory("\\SUB"));
        ASSERT_TRUE(MtoolsImage(first).WriteFile("\\SUB\\DEEP.TXT", "deep"));
        ASSERT_TRUE(MakeFloppyImage(second, FloppyFormatNamed("1.44M"), "SECOND"));
        ASSERT_TRUE(MtoolsImage(second).WriteFile("\\TWO.TXT", PatternContent(5000, 2)));
        // A floppy copied from the first and changed since: the same boot
        // sector, another FAT.
        WriteHostBytes(copy, ReadHostBytes(first));
        ASSERT_TRUE(MtoolsImage(copy).WriteFile("\\ADDED.TXT", PatternContent(9000, 3)));
        first_ = std::make_shared<std::vector<std::uint8_t>>(ReadHostBytes(first));
        second_ = std::make_shared<std::vector<std::uint8_t>>(ReadHostBytes(second));
        copy_ = std::make_shared<std::vector<std::uint8_t>>(ReadHostBytes(copy));
        drive_ = std::make_shared<SwappableDrive>(first_, GetParam());
        fat_ = std::make_unique<fat::FatDrive>(std::make_unique<SwappableMediumSource>(drive_));
    }

    std::vector<std::string> Paths()
    {
        std::vector<FoundItem> items;
        EXPECT_EQ(WalkTree(*fat_, items), dos::error::None);
        std::vector<std::string> paths;
        for (const FoundItem& item : items) paths.push_back(item.path);
        return paths;
    }

    // The floppy passes fsck.fat -n and the mtools read `path` as `content`.
    void ExpectSound(const Floppy& floppy, const std::string& path, const std::string& content)
    {
        const std::string image = temp_.File("check.img");
        WriteHostBytes(image, *floppy);
        FsckReport report = CheckImage(image);
        EXPECT_TRUE(report.clean) << report.text;
        EXPECT_EQ(MtoolsImage(image).ReadFile(path), std::optional<std::string>(content)) << path;
    }

    TempDirectory temp_;
    Floppy first_;
    Floppy second_;
    Floppy copy_;
    std::shared_ptr<SwappableDrive> drive_;
    std::unique_ptr<fat::FatDrive> fat_;
};

TEST_P(MediumSwap, TheCheckAfterAPromptSeesTheNewFloppyAndOldHandlesGoStale)
{
    EXPECT_EQ(Paths(), (std::vector<std::string>{"\\ONE.TXT", "\\SUB", "\\SUB\\DEEP.TXT"}));
    std::uint64_t before = 0;
    ASSERT_EQ(fat_->GetMediumIdentity(before), dos::error::None);
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(fat_->Open("\\ONE.TXT", dos::OpenMode::Read, file), dos::error::None);

    drive_->Insert(second_);
    ASSERT_EQ(fat_->VerifyMedium(), dos::error::None);
    std::uint64_t after = 0;
    ASSERT_EQ(fat_->GetMediumIdentity(after), dos::error::None);
    EXPECT_NE(after, before);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"\\TWO.TXT"}));
    char byte = 0;
    std::size_t done = 0;
    EXPECT_EQ(file->Read(&byte, 1, done), fat::StaleHandle);
    EXPECT_GE(drive_->hostCacheDrops, 1u);
}

TEST_P(MediumSwap, AWriteInTheMiddleOfAJobIsRefusedAndLeavesTheNewFloppyAsItWas)
{
    EXPECT_EQ(Paths().size(), 3u);
    drive_->Insert(second_);
    const std::vector<std::uint8_t> secondBefore = *second_;
    EXPECT_EQ(WriteWholeFile(*fat_, "\\NEW.TXT", "decided on the first floppy"), dos::error::InvalidDiskChange);
    EXPECT_TRUE(*second_ == secondBefore) << "the new floppy was written";
    // The new floppy is the one the next calls see, and a write to it is whole.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"\\TWO.TXT"}));
    ASSERT_EQ(WriteWholeFile(*fat_, "\\NEW.TXT", "meant for the second"), dos::error::None);
    ExpectSound(second_, "\\NEW.TXT", "meant for the second");
    ExpectSound(second_, "\\TWO.TXT", PatternContent(5000, 2));
}

TEST_P(MediumSwap, AFloppyCopiedFromTheFirstIsToldApartBeforeAWrite)
{
    dos::DiskSpace space;
    ASSERT_EQ(fat_->GetDiskSpace(space), dos::error::None);  // the whole FAT in memory
    PauseAsAPersonWould();
    drive_->Insert(copy_);
    PauseAsAPersonWould();
    ASSERT_EQ(WriteWholeFile(*fat_, "\\NEW.TXT", PatternContent(6000, 4)), dos::error::None);
    // The first floppy's FAT written over the copy's would free ADDED.TXT's clusters.
    ExpectSound(copy_, "\\ADDED.TXT", PatternContent(9000, 3));
    ExpectSound(copy_, "\\NEW.TXT", PatternContent(6000, 4));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"\\ONE.TXT", "\\SUB", "\\ADDED.TXT", "\\NEW.TXT", "\\SUB\\DEEP.TXT"}));
}

TEST_P(MediumSwap, AFloppyCopiedFromTheFirstIsToldApartWhenFirstLookedAtAfterAPause)
{
    EXPECT_EQ(Paths().size(), 3u);
    PauseAsAPersonWould();
    drive_->Insert(copy_);
    PauseAsAPersonWould();
    // Looking comes first, then a write in the same burst.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"\\ONE.TXT", "\\SUB", "\\ADDED.TXT", "\\SUB\\DEEP.TXT"}));
    ASSERT_EQ(WriteWholeFile(*fat_, "\\NEW.TXT", PatternContent(6000, 4)), dos::error::None);
    ExpectSound(copy_, "\\ADDED.TXT", PatternContent(9000, 3));
    ExpectSound(copy_, "\\NEW.TXT", PatternContent(6000, 4));
}

TEST_P(MediumSwap, TheSameFloppyTakenOutAndPutBackKeepsItsOpenFiles)
{
    std::uint64_t before = 0;
    ASSERT_EQ(fat_->GetMediumIdentity(before), dos::error::None);
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(fat_->Create("\\JOB.DAT", 0, file), dos::error::None);
    const std::string part = PatternContent(4096, 5);
    std::size_t done = 0;
    ASSERT_EQ(file->Write(part.data(), part.size(), done), dos::error::None);

    PauseAsAPersonWould();
    drive_->Insert(std::make_shared<std::vector<std::uint8_t>>(*first_));
    ASSERT_EQ(fat_->VerifyMedium(), dos::error::None);
    std::uint64_t after = 0;
    ASSERT_EQ(fat_->GetMediumIdentity(after), dos::error::None);
    EXPECT_EQ(after, before);
    ASSERT_EQ(file->Write(part.data(), part.size(), done), dos::error::None);
    ASSERT_EQ(file->Close(), dos::error::None);
    ExpectSound(drive_->floppy, "\\JOB.DAT", part + part);
    ExpectSound(drive_->floppy, "\\ONE.TXT", PatternContent(3000, 1));
}

TEST_P(MediumSwap, ABurstOfCallsIsServedFromTheCachesAndAReadIsCheckedAtTheNextCall)
{
    Paths();
    std::uint64_t identity = 0;
    ASSERT_EQ(fat_->GetMediumIdentity(identity), dos::error::None);
    const std::uint64_t afterFirstWalk = drive_->sectorsRead;
    Paths();
    Paths();
    EXPECT_EQ(drive_->sectorsRead, afterFirstWalk) << "a walk again at once reads nothing";

    // Swapped after a directory was read for the first time: the next call sees it.
    fat::FatDrive fresh(std::make_unique<SwappableMediumSource>(drive_));
    ASSERT_EQ(fresh.GetMediumIdentity(identity), dos::error::None);
    std::vector<dos::DirectoryEntry> entries;
    ASSERT_EQ(ListDirectory(fresh, "\\*.*", 0, entries), dos::error::None);
    drive_->Insert(second_);
    // The new floppy has no \SUB: its sectors never pass for the old one's.
    EXPECT_NE(ListDirectory(fresh, "\\SUB\\*.*", 0, entries), dos::error::None);
    std::uint64_t now = 0;
    ASSERT_EQ(fresh.GetMediumIdentity(now), dos::error::None);
    EXPECT_NE(now, identity);
}

INSTANTIATE_TEST_SUITE_P(Drives, MediumSwap, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& drive) {
                             return std::string(drive.param ? "WithChangeLine" : "WithoutChangeLine");
                         });

TEST(DeviceWrites, AdjacentSectorsGoInOneRequest)
{
    TempDirectory temp;
    const std::string image = temp.File("blank.img");
    ASSERT_TRUE(MakeFloppyImage(image, FloppyFormatNamed("1.44M"), "BLANK"));
    auto drive = std::make_shared<SwappableDrive>(std::make_shared<std::vector<std::uint8_t>>(ReadHostBytes(image)),
                                                  true);
    fat::FatDrive fat(std::make_unique<SwappableMediumSource>(drive));
    // 40 clusters of one sector, adjacent on a fresh floppy: 39 whole sectors
    // and the last part of one; three FAT sectors in each copy; one directory sector.
    const std::string content = PatternContent(20000, 5);
    ASSERT_EQ(WriteWholeFile(fat, "\\BIG.DAT", content), dos::error::None);
    std::uint64_t sectors = 0;
    for (std::uint32_t count : drive->writeRequests) sectors += count;
    EXPECT_LE(drive->writeRequests.size(), 8u) << sectors << " sectors";
    EXPECT_GE(*std::max_element(drive->writeRequests.begin(), drive->writeRequests.end()), 39u);
    WriteHostBytes(image, *drive->floppy);
    EXPECT_TRUE(CheckImage(image).clean);
    EXPECT_EQ(MtoolsImage(image).ReadFile("\\BIG.DAT"), std::optional<std::string>(content));
}

}  // namespace
}  // namespace dw::test
