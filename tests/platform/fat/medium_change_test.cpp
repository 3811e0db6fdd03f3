// The drive looks at its medium at every call: a missing medium, an
// unformatted one, a swapped or externally changed one, a read-only one.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/fat/fat_drive.h"
#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/fat_errors.h"
#include "platform/fat/host_medium.h"
#include "platform/fat/memory_block_device.h"
#include "tests/platform/fat/bare_image.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/recording_medium.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

class MediumChange : public testing::Test {
protected:
    void SetUp() override
    {
        first_ = temp_.File("first.img");
        second_ = temp_.File("second.img");
        link_ = temp_.File("a:");
        ASSERT_TRUE(MakeFloppyImage(first_, FloppyFormatNamed("1.44M"), "FIRST"));
        ASSERT_TRUE(MakeFloppyImage(second_, FloppyFormatNamed("720K"), "SECOND"));
        ASSERT_TRUE(MtoolsImage(first_).WriteFile("\\ONE.TXT", "first disk"));
        ASSERT_TRUE(MtoolsImage(second_).WriteFile("\\TWO.TXT", "second disk"));
    }

    void PointLinkAt(const std::string& target)
    {
        std::filesystem::remove(link_);
        std::filesystem::create_symlink(target, link_);
    }

    std::string Label(dos::DriveBackend& drive)
    {
        std::vector<dos::DirectoryEntry> entries;
        EXPECT_EQ(ListDirectory(drive, "\\*.*", dos::attribute::VolumeLabel, entries), dos::error::None);
        return entries.empty() ? std::string() : entries[0].name;
    }

    TempDirectory temp_;
    std::string first_;
    std::string second_;
    std::string link_;
};

TEST_F(MediumChange, MissingMediumIsNotReady)
{
    PointLinkAt(temp_.File("nothing.img"));
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(link_);
    EXPECT_EQ(drive->Type(), dos::DriveType::Removable);
    dos::DiskSpace space;
    EXPECT_EQ(drive->GetDiskSpace(space), dos::error::DriveNotReady);
    std::unique_ptr<dos::BackendSearch> search;
    EXPECT_EQ(drive->FindFirst("\\*.*", 0, search), dos::error::DriveNotReady);
    std::unique_ptr<dos::BackendFile> file;
    EXPECT_EQ(drive->Create("\\X", 0, file), dos::error::DriveNotReady);
    EXPECT_EQ(drive->CheckDirectory("\\"), dos::error::DriveNotReady);
    EXPECT_EQ(drive->HostPath("\\X"), "");

    PointLinkAt(first_);
    EXPECT_EQ(Label(*drive), "FIRST");
}

TEST_F(MediumChange, UnformattedMediumIsUnknown)
{
    for (std::size_t size : {std::size_t(0), std::size_t(100), std::size_t(1474560)}) {
        std::string blank = temp_.File("blank" + std::to_string(size));
        WriteHostBytes(blank, std::vector<std::uint8_t>(size, 0));
        std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(blank);
        dos::DiskSpace space;
        EXPECT_EQ(drive->GetDiskSpace(space), dos::error::UnknownMedia) << size;
        std::unique_ptr<dos::BackendSearch> search;
        EXPECT_EQ(drive->FindFirst("\\*.*", 0, search), dos::error::UnknownMedia) << size;
    }
}

TEST_F(MediumChange, MediumCutShortOfItsFatIsUnknown)
{
    std::vector<std::uint8_t> bytes = ReadHostBytes(first_);
    bytes.resize(20 * 512);  // boot sector, both FATs, part of the root
    std::string cut = temp_.File("cut.img");
    WriteHostBytes(cut, bytes);
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(cut);
    dos::DiskSpace space;
    EXPECT_EQ(drive->GetDiskSpace(space), dos::error::UnknownMedia);

    // Without its last tracks the disk still reads; what lies beyond is not found.
    bytes = ReadHostBytes(first_);
    bytes.resize(bytes.size() / 2);
    WriteHostBytes(cut, bytes);
    std::string content;
    EXPECT_EQ(ReadWholeFile(*drive, "\\ONE.TXT", content), dos::error::None);
    EXPECT_EQ(content, "first disk");
}

TEST_F(MediumChange, SwappedMediumIsSeenAtTheNextCall)
{
    PointLinkAt(first_);
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(link_);
    EXPECT_EQ(Label(*drive), "FIRST");
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(drive->Open("\\ONE.TXT", dos::OpenMode::Read, file), dos::error::None);
    std::unique_ptr<dos::BackendSearch> search;
    ASSERT_EQ(drive->FindFirst("\\*.*", 0, search), dos::error::None);
    dos::DiskSpace before;
    ASSERT_EQ(drive->GetDiskSpace(before), dos::error::None);

    PointLinkAt(second_);
    EXPECT_EQ(Label(*drive), "SECOND");
    dos::DiskSpace after;
    ASSERT_EQ(drive->GetDiskSpace(after), dos::error::None);
    EXPECT_NE(before.totalClusters, after.totalClusters);
    std::string content;
    EXPECT_EQ(ReadWholeFile(*drive, "\\TWO.TXT", content), dos::error::None);
    EXPECT_EQ(content, "second disk");

    // What was open on the first disk is stale, even once it is back.
    char buffer[16];
    std::size_t done = 0;
    EXPECT_EQ(file->Read(buffer, sizeof buffer, done), fat::StaleHandle);
    dos::DirectoryEntry entry;
    EXPECT_EQ(search->Next(entry), fat::StaleHandle);
    PointLinkAt(first_);
    EXPECT_EQ(file->Read(buffer, sizeof buffer, done), fat::StaleHandle);
    EXPECT_EQ(ReadWholeFile(*drive, "\\ONE.TXT", content), dos::error::None);
}

TEST_F(MediumChange, ChangesMadeByOthersAreSeen)
{
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(first_);
    std::vector<FoundItem> items;
    ASSERT_EQ(WalkTree(*drive, items), dos::error::None);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(MtoolsImage(first_).WriteFile("\\ADDED.TXT", "from outside"));
    ASSERT_TRUE(MtoolsImage(first_).Delete("\\ONE.TXT"));
    items.clear();
    ASSERT_EQ(WalkTree(*drive, items), dos::error::None);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].path, "\\ADDED.TXT");
    std::string content;
    EXPECT_EQ(ReadWholeFile(*drive, "\\ADDED.TXT", content), dos::error::None);
    EXPECT_EQ(content, "from outside");

    // The medium removed and put back: the same image reads again.
    std::filesystem::rename(first_, first_ + ".out");
    EXPECT_EQ(ReadWholeFile(*drive, "\\ADDED.TXT", content), dos::error::DriveNotReady);
    std::filesystem::rename(first_ + ".out", first_);
    EXPECT_EQ(ReadWholeFile(*drive, "\\ADDED.TXT", content), dos::error::None);
}

TEST_F(MediumChange, OwnWritesAreNoChange)
{
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(first_);
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(drive->Create("\\LOG.TXT", 0, file), dos::error::None);
    for (int i = 0; i < 50; ++i) {
        std::size_t done = 0;
        ASSERT_EQ(file->Write("line\r\n", 6, done), dos::error::None) << i;
        ASSERT_EQ(WriteWholeFile(*drive, "\\OTHER" + std::to_string(i % 3), "x"), dos::error::None);
    }
    ASSERT_EQ(file->Close(), dos::error::None);
    std::uint32_t length = 0;
    ASSERT_EQ(file->Length(length), dos::error::None);
    EXPECT_EQ(length, 300u);
    EXPECT_TRUE(CheckImage(first_).clean);
}

TEST_F(MediumChange, WriteProtectedMediumRefusesWrites)
{
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(ReadHostBytes(first_));
    std::vector<std::uint8_t> original = *bytes;
    fat::FatDrive drive(std::make_unique<fat::MemoryMediumSource>(bytes, true));
    std::string content;
    EXPECT_EQ(ReadWholeFile(drive, "\\ONE.TXT", content), dos::error::None);
    EXPECT_EQ(content, "first disk");
    std::unique_ptr<dos::BackendFile> file;
    EXPECT_EQ(drive.Create("\\NEW.TXT", 0, file), dos::error::WriteProtected);
    EXPECT_EQ(drive.Delete("\\ONE.TXT"), dos::error::WriteProtected);
    EXPECT_EQ(drive.Rename("\\ONE.TXT", "\\UNO.TXT"), dos::error::WriteProtected);
    EXPECT_EQ(drive.SetAttributes("\\ONE.TXT", dos::attribute::Hidden), dos::error::WriteProtected);
    EXPECT_EQ(drive.MakeDirectory("\\DIR"), dos::error::WriteProtected);
    ASSERT_EQ(drive.Open("\\ONE.TXT", dos::OpenMode::ReadWrite, file), dos::error::None);
    std::size_t done = 0;
    EXPECT_EQ(file->Write("x", 1, done), dos::error::WriteProtected);
    EXPECT_EQ(file->Write("", 0, done), dos::error::WriteProtected);
    EXPECT_EQ(file->SetDateTime({1, 1}), dos::error::None);
    EXPECT_EQ(file->Close(), dos::error::WriteProtected);
    EXPECT_TRUE(*bytes == original);
}

TEST_F(MediumChange, ReadOnlyImageFileRefusesWrites)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super-user";
    ASSERT_EQ(::chmod(first_.c_str(), 0444), 0);
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(first_);
    std::string content;
    EXPECT_EQ(ReadWholeFile(*drive, "\\ONE.TXT", content), dos::error::None);
    EXPECT_EQ(drive->MakeDirectory("\\DIR"), dos::error::WriteProtected);
}

// An image file whose times lie far back: while they stay, the drive keeps
// what it read across calls; any change by another program changes them and
// is seen at the next call.
class SettledImageSource : public RecordingMediumSource {
public:
    using RecordingMediumSource::RecordingMediumSource;
    bool IdentityShowsEveryChange(const fat::MediumIdentity&) const override { return true; }
};

TEST_F(MediumChange, ASettledImageIsReadOnceAcrossCallsAndChangesByOthersAreStillSeen)
{
    ASSERT_TRUE(MtoolsImage(first_).MakeDirectory("\\SUB"));
    ASSERT_TRUE(MtoolsImage(first_).WriteFile("\\SUB\\DEEP.TXT", "deep"));
    // Stamped long ago, so that the writes below surely give new times.
    std::filesystem::last_write_time(first_, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    auto log = std::make_shared<DeviceLog>();
    fat::FatDrive drive(std::make_unique<SettledImageSource>(std::make_unique<fat::HostMediumSource>(first_), log));
    std::vector<FoundItem> items;
    ASSERT_EQ(WalkTree(drive, items), dos::error::None);
    ASSERT_EQ(items.size(), 3u);
    const std::size_t firstWalk = log->sectorsRead.size();
    items.clear();
    ASSERT_EQ(WalkTree(drive, items), dos::error::None);
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(log->sectorsRead.size(), firstWalk) << "the second walk is served from the caches";

    ASSERT_TRUE(MtoolsImage(first_).WriteFile("\\SUB\\ADDED.TXT", "from outside"));
    ASSERT_TRUE(MtoolsImage(first_).Delete("\\ONE.TXT"));
    items.clear();
    ASSERT_EQ(WalkTree(drive, items), dos::error::None);
    std::vector<std::string> paths;
    for (const FoundItem& item : items) paths.push_back(item.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"\\SUB", "\\SUB\\DEEP.TXT", "\\SUB\\ADDED.TXT"}));

    // Own writes keep the caches in step with the medium.
    ASSERT_EQ(WriteWholeFile(drive, "\\SUB\\OWN.TXT", "own"), dos::error::None);
    ASSERT_EQ(drive.Delete("\\SUB\\DEEP.TXT"), dos::error::None);
    items.clear();
    ASSERT_EQ(WalkTree(drive, items), dos::error::None);
    EXPECT_EQ(items.size(), 3u);
    EXPECT_TRUE(CheckImage(first_).clean);
    EXPECT_EQ(MtoolsImage(first_).ReadFile("\\SUB\\OWN.TXT"), std::optional<std::string>("own"));
}

TEST_F(MediumChange, AnImageKeepsItsCachesAfterTheDrivesOwnWrites)
{
    // Just made, so its times prove nothing yet: every call reads afresh ...
    auto log = std::make_shared<DeviceLog>();
    fat::FatDrive drive(std::make_unique<RecordingMediumSource>(std::make_unique<fat::HostMediumSource>(first_), log));
    std::vector<FoundItem> items;
    ASSERT_EQ(WalkTree(drive, items), dos::error::None);
    const std::size_t firstWalk = log->sectorsRead.size();
    ASSERT_EQ(WalkTree(drive, items), dos::error::None);
    EXPECT_GT(log->sectorsRead.size(), firstWalk);
    // ... until the drive writes it: then the times are the drive's own, and
    // only another writer could change them.
    ASSERT_EQ(WriteWholeFile(drive, "\\OWN.TXT", "own"), dos::error::None);
    fat::MediumIdentity written;
    ASSERT_EQ(fat::HostMediumSource(first_).Probe(written), fat::DeviceStatus::Ok);
    if (!written.TimesFinerThanSeconds())
        GTEST_SKIP() << "the temporary folder's file system stamps whole seconds";
    ASSERT_EQ(WalkTree(drive, items), dos::error::None);
    const std::size_t afterWrite = log->sectorsRead.size();
    ASSERT_EQ(WalkTree(drive, items), dos::error::None);
    EXPECT_EQ(log->sectorsRead.size(), afterWrite) << "a walk after the drive's own write is served from the caches";

    // Another writer, a clock tick later (two writers within one tick of the
    // file system's clock could leave the same times).
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(MtoolsImage(first_).WriteFile("\\OTHER.TXT", "from outside"));
    items.clear();
    ASSERT_EQ(WalkTree(drive, items), dos::error::None);
    std::vector<std::string> paths;
    for (const FoundItem& item : items) paths.push_back(item.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"\\ONE.TXT", "\\OWN.TXT", "\\OTHER.TXT"}));
}

// An image on a file system that stamps whole seconds (ext3, FAT, ext4 with
// small inodes): writes within one second leave the same times.
class WholeSecondTimesSource : public fat::HostMediumSource {
public:
    using fat::HostMediumSource::HostMediumSource;
    fat::DeviceStatus Probe(fat::MediumIdentity& identity) override
    {
        fat::DeviceStatus status = fat::HostMediumSource::Probe(identity);
        identity.modifiedNanoseconds = 0;
        identity.changedNanoseconds = 0;
        return status;
    }
};

TEST_F(MediumChange, AnotherWriterInTheSecondOfTheDrivesOwnWriteIsSeenOnAFileSystemOfWholeSeconds)
{
    // Not at the end of a second, so that the writes below share one.
    const auto now = std::chrono::system_clock::now();
    if (now - std::chrono::floor<std::chrono::seconds>(now) > std::chrono::milliseconds(700))
        std::this_thread::sleep_until(std::chrono::ceil<std::chrono::seconds>(now) + std::chrono::milliseconds(5));
    fat::FatDrive drive(std::make_unique<WholeSecondTimesSource>(first_));
    ASSERT_EQ(WriteWholeFile(drive, "\\OWN.TXT", "own"), dos::error::None);
    ASSERT_TRUE(MtoolsImage(first_).WriteFile("\\OTHER.TXT", "from outside"));
    ASSERT_EQ(WriteWholeFile(drive, "\\LATER.TXT", "later"), dos::error::None);
    EXPECT_TRUE(CheckImage(first_).clean);
    EXPECT_EQ(MtoolsImage(first_).ReadFile("\\OTHER.TXT"), std::optional<std::string>("from outside"));
    EXPECT_EQ(MtoolsImage(first_).ReadFile("\\LATER.TXT"), std::optional<std::string>("later"));
}

TEST_F(MediumChange, OnlyAnImageFileWithTimesFarBackProvesItself)
{
    fat::HostMediumSource source(first_);
    fat::MediumIdentity identity;
    ASSERT_EQ(source.Probe(identity), fat::DeviceStatus::Ok);
    EXPECT_FALSE(source.IdentityShowsEveryChange(identity)) << "just written: a write now could keep its times";
    fat::MediumIdentity old = identity;
    old.modifiedSeconds -= 60;
    old.changedSeconds -= 60;
    EXPECT_TRUE(source.IdentityShowsEveryChange(old));
    old.changedSeconds = identity.changedSeconds;
    EXPECT_FALSE(source.IdentityShowsEveryChange(old));
    EXPECT_FALSE(fat::MemoryMediumSource(std::make_shared<std::vector<std::uint8_t>>()).IdentityShowsEveryChange(old));
}

TEST(EarlyDosDisk, RecognisedByItsMediaByte)
{
    struct Format {
        std::uint8_t media;
        std::uint32_t sectors;
        std::uint32_t perCluster;
        std::uint32_t root;
        std::uint32_t perFat;
    };
    for (Format f : {Format{0xFE, 320, 1, 64, 1}, Format{0xFC, 360, 1, 64, 2}, Format{0xFF, 640, 2, 112, 1},
                     Format{0xFD, 720, 2, 112, 2}}) {
        SCOPED_TRACE(int(f.media));
        fat::BootParameters p;
        p.bytesPerSector = 512;
        p.sectorsPerCluster = f.perCluster;
        p.reservedSectors = 1;
        p.fatCount = 2;
        p.rootEntryCount = f.root;
        p.totalSectors = f.sectors;
        p.sectorsPerFat = f.perFat;
        p.media = f.media;
        auto bytes = std::make_shared<std::vector<std::uint8_t>>(BareImageBytes(p));
        // DOS 1.x wrote no parameter block: only code in the boot sector.
        std::fill(bytes->begin() + 3, bytes->begin() + 62, 0x90);
        fat::FatDrive drive(std::make_unique<fat::MemoryMediumSource>(bytes));
        dos::DiskSpace space;
        ASSERT_EQ(drive.GetDiskSpace(space), dos::error::None);
        EXPECT_EQ(space.sectorsPerCluster, f.perCluster);
        EXPECT_EQ(space.totalClusters, (f.sectors - 1 - 2 * f.perFat - f.root / 16) / f.perCluster);
        ASSERT_EQ(WriteWholeFile(drive, "\\OLD.TXT", "from 1981"), dos::error::None);
        std::string content;
        EXPECT_EQ(ReadWholeFile(drive, "\\OLD.TXT", content), dos::error::None);
        EXPECT_EQ(content, "from 1981");

        // Without the media byte in the FAT it is no DOS disk.
        (*bytes)[512] = 0xF0;
        fat::FatDrive unknown(std::make_unique<fat::MemoryMediumSource>(bytes));
        EXPECT_EQ(unknown.GetDiskSpace(space), dos::error::UnknownMedia);
    }
}

}  // namespace
}  // namespace dw::test
