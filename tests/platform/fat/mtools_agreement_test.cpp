// The driver's view of floppies filled by mtools equals what mtools report:
// names, sizes, dates, attributes, label, capacity and free space.

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <ostream>

#include "platform/fat/fat_drive.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

// Fills a floppy with a fixed set of files through mtools, then opens it with the driver and
// compares the two views. Each test gets a new image from SetUp, for one format with or without a
// label, and opens its own drive on it. The tests only read, so mtools, fsck and the driver can
// look at the same image in turn. Several tests expect names in directory order, which is the
// order SetUp creates them in, so moving or adding an entry there changes the expected strings
// below.
struct Fixture {
    std::string format;
    std::string label;
};

// Test names may hold only letters, digits and underscores, so the dot is replaced: "1.44M" with a
// label gives "1_44M_Label". The label's text isn't part of the name, so two different labels on
// one format would clash.
std::string PrintFixture(const testing::TestParamInfo<Fixture>& info)
{
    std::string name = info.param.format + (info.param.label.empty() ? "_NoLabel" : "_Label");
    for (char& c : name) {
        if (c == '.')
            c = '_';
    }
    return name;
}

// Listed under the same name as the test, not as the bytes of two strings.
void PrintTo(const Fixture& fixture, std::ostream* out)
{
    *out << PrintFixture(testing::TestParamInfo<Fixture>(fixture, 0));
}

// FAT stamps hold local time with no zone, so the time is built as local. The C library counts
// years from 1900 and months from 0: May 1994 is stored as 94 and 4. The -1 lets mktime find out
// whether daylight saving applies on that date.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class MtoolsAgreement : public testing::TestWithParam<Fixture> {
protected:
    void SetUp() override
    {
        image_ = temp_.File("disk.img");
        std::string error;
        ASSERT_TRUE(MakeFloppyImage(image_, FloppyFormatNamed(GetParam().format), GetParam().label, &error)) << error;
        MtoolsImage tools(image_);
        // Cluster size differs between formats, so the sizes that should meet or pass a cluster
        // boundary are computed from it.
        std::uint32_t cluster = tools.Geometry()->bytesPerSector * tools.Geometry()->sectorsPerCluster;
        // FAT keeps seconds in steps of two, so the times here all have even seconds and survive
        // being stored.
        ASSERT_TRUE(tools.WriteFile("\\README.TXT", PatternContent(1000, 1), LocalTime(1994, 5, 17, 9, 30, 42)));
        // An empty file has no cluster chain at all.
        ASSERT_TRUE(tools.WriteFile("\\EMPTY.DAT", "", LocalTime(1991, 1, 2, 23, 59, 58)));
        // Fills its last cluster to the final byte, so a reader has to stop by size and not look
        // for a fourth cluster.
        ASSERT_TRUE(tools.WriteFile("\\EXACT.BIN", PatternContent(cluster * 3, 2), LocalTime(2001, 12, 31, 12, 0, 0)));
        ASSERT_TRUE(tools.WriteFile("\\HIDDEN.SYS", PatternContent(10, 3), LocalTime(1990, 6, 1, 0, 0, 2)));
        // Two bits at once: the mask test needs a file that stays out of sight unless both are
        // asked for.
        ASSERT_TRUE(tools.SetAttributes("\\HIDDEN.SYS", "+h +s"));
        // One byte over a cluster makes a second cluster that is almost unused.
        ASSERT_TRUE(tools.WriteFile("\\LOCKED", PatternContent(cluster + 1, 4), LocalTime(1999, 2, 28, 18, 45, 10)));
        // Clearing Archive gives one file without that bit, so a driver that always reports it is
        // noticed.
        ASSERT_TRUE(tools.SetAttributes("\\LOCKED", "+r -a"));
        ASSERT_TRUE(tools.MakeDirectory("\\GAMES"));
        ASSERT_TRUE(tools.WriteFile("\\GAMES\\DOOM.EXE", PatternContent(5000, 5), LocalTime(1993, 12, 10, 1, 2, 4)));
        ASSERT_TRUE(tools.MakeDirectory("\\GAMES\\SAVES"));
        ASSERT_TRUE(tools.WriteFile("\\GAMES\\SAVES\\SLOT1.SAV", PatternContent(700, 6), LocalTime(1995, 8, 24, 14, 3, 6)));
        ASSERT_TRUE(tools.MakeDirectory("\\EMPTYDIR"));
        // A directory that is hidden needs both Directory and Hidden in the mask to be listed.
        ASSERT_TRUE(tools.SetAttributes("\\EMPTYDIR", "+h"));
    }

    // Compares one directory entry by entry with `mdir -a` and `mattrib`.
    void ExpectDirectoryAgrees(dos::DriveBackend& drive, const std::string& directory)
    {
        SCOPED_TRACE(directory);
        MtoolsImage tools(image_);
        std::optional<MtoolsListing> listing = tools.List(directory);
        ASSERT_TRUE(listing) << tools.LastError();
        std::vector<dos::DirectoryEntry> ours;
        // The root already ends in a backslash, so adding another would double it.
        std::string pattern = directory == "\\" ? "\\*.*" : directory + "\\*.*";
        // The mask holds every attribute bit except the volume label, 0x08, so the label isn't
        // counted among the entries.
        ASSERT_EQ(ListDirectory(drive, pattern, 0x37, ours), dos::error::None);
        // Must be fatal, since the loop uses one index for both lists. Comparing by index also
        // means that the driver has to give the entries in the same order as mdir.
        ASSERT_EQ(ours.size(), listing->entries.size());
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const dos::DirectoryEntry& mine = ours[i];
            const MtoolsEntry& theirs = listing->entries[i];
            SCOPED_TRACE(mine.name);
            EXPECT_EQ(mine.name, theirs.name);
            EXPECT_EQ((mine.attributes & dos::attribute::Directory) != 0, theirs.isDirectory);
            EXPECT_EQ(mine.size, theirs.size);
            // Seconds are left out here and have a test of their own.
            EXPECT_EQ(DosYear(mine.stamp.date), theirs.year);
            EXPECT_EQ(DosMonth(mine.stamp.date), theirs.month);
            EXPECT_EQ(DosDay(mine.stamp.date), theirs.day);
            EXPECT_EQ(DosHour(mine.stamp.time), theirs.hour);
            EXPECT_EQ(DosMinute(mine.stamp.time), theirs.minute);
            // The dot entries are compared with the listing only; their attributes aren't looked
            // up by path.
            if (mine.name == "." || mine.name == "..")
                continue;
            std::string path = (directory == "\\" ? "\\" : directory + "\\") + mine.name;
            std::optional<std::uint8_t> bits = tools.Attributes(path);
            ASSERT_TRUE(bits) << tools.LastError();
            // Keeps read-only, hidden, system and archive. The directory bit, 0x10, was compared
            // above through the listing.
            EXPECT_EQ(mine.attributes & 0x27, *bits);
            std::uint8_t direct = 0;
            // Asking for one path must give the same full byte as the listing, the directory bit
            // included.
            EXPECT_EQ(drive.GetAttributes(path, direct), dos::error::None);
            EXPECT_EQ(direct, mine.attributes);
        }
        EXPECT_EQ(listing->freeBytes, FreeBytes(drive));
    }

    std::uint64_t FreeBytes(dos::DriveBackend& drive)
    {
        dos::DiskSpace space;
        EXPECT_EQ(drive.GetDiskSpace(space), dos::error::None);
        // One factor is widened first so that the product is computed in 64 bits. The check above
        // it is an EXPECT because ASSERT can't be used in a function that returns a value.
        return std::uint64_t(space.freeClusters) * space.BytesPerCluster();
    }

    TempDirectory temp_;
    std::string image_;
};

TEST_P(MtoolsAgreement, ListingsMatchMdirAndMattrib)
{
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    // Covers the root, which has no dot entries, a directory with a file and a subdirectory, one a
    // level deeper, and one with nothing put into it.
    for (const char* directory : {"\\", "\\GAMES", "\\GAMES\\SAVES", "\\EMPTYDIR"})
        ExpectDirectoryAgrees(*drive, directory);
}

TEST_P(MtoolsAgreement, SecondsAreThoseStored)
{
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    std::vector<dos::DirectoryEntry> entries;
    // A full name without wildcards must give exactly the one entry, even with mask 0, as the file
    // is neither hidden nor system.
    ASSERT_EQ(ListDirectory(*drive, "\\README.TXT", 0, entries), dos::error::None);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(DosSecond(entries[0].stamp.time), 42);
}

// A label is one run of up to 11 characters to mtools, but a search returns it like a file name,
// with a dot after the eighth: "MYDISKLABEL" comes back as "MYDISKLA.BEL".
TEST_P(MtoolsAgreement, LabelAsDosReturnsIt)
{
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    std::optional<std::string> label = MtoolsImage(image_).Label();
    ASSERT_TRUE(label);
    EXPECT_EQ(*label, GetParam().label);

    std::vector<dos::DirectoryEntry> labels;
    ASSERT_EQ(ListDirectory(*drive, "\\*.*", dos::attribute::VolumeLabel, labels), dos::error::None);
    // A disk without a label gives an empty list, not an error.
    if (GetParam().label.empty()) {
        EXPECT_TRUE(labels.empty());
        return;
    }
    ASSERT_EQ(labels.size(), 1u);
    // Only the label bit is required; others may be set beside it.
    EXPECT_EQ(labels[0].attributes & dos::attribute::VolumeLabel, dos::attribute::VolumeLabel);
    std::string expected = GetParam().label.size() > 8
                               ? GetParam().label.substr(0, 8) + "." + GetParam().label.substr(8)
                               : GetParam().label;
    EXPECT_EQ(labels[0].name, expected);
}

// Hidden, System and Directory in the mask add entries to the ordinary ones, and an entry shows
// only if all of these bits it has are in the mask. ReadOnly and Archive play no part, which is
// why the read-only file is listed even with mask 0.
TEST_P(MtoolsAgreement, AttributeMaskDecidesWhatIsSeen)
{
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    // Joins the names in the order found, each followed by a space, so one string comparison
    // checks both the set and the order.
    auto names = [&](std::uint8_t mask) {
        std::vector<dos::DirectoryEntry> entries;
        EXPECT_EQ(ListDirectory(*drive, "\\*.*", mask, entries), dos::error::None);
        std::string joined;
        for (const dos::DirectoryEntry& entry : entries)
            joined += entry.name + " ";
        return joined;
    };
    // Written out for the one label the instantiation uses; another label would need another
    // string here.
    std::string label = GetParam().label.empty() ? "" : "MYDISKLA.BEL ";
    EXPECT_EQ(names(0), "README.TXT EMPTY.DAT EXACT.BIN LOCKED ");
    EXPECT_EQ(names(dos::attribute::ReadOnly | dos::attribute::Archive), "README.TXT EMPTY.DAT EXACT.BIN LOCKED ");
    // Hidden alone isn't enough for HIDDEN.SYS, which is also a system file.
    EXPECT_EQ(names(dos::attribute::Hidden), "README.TXT EMPTY.DAT EXACT.BIN LOCKED ");
    EXPECT_EQ(names(dos::attribute::Hidden | dos::attribute::System),
              "README.TXT EMPTY.DAT EXACT.BIN HIDDEN.SYS LOCKED ");
    EXPECT_EQ(names(dos::attribute::Directory), "README.TXT EMPTY.DAT EXACT.BIN LOCKED GAMES ");
    EXPECT_EQ(names(dos::attribute::Directory | dos::attribute::Hidden),
              "README.TXT EMPTY.DAT EXACT.BIN LOCKED GAMES EMPTYDIR ");
    EXPECT_EQ(names(0x3F), label + "README.TXT EMPTY.DAT EXACT.BIN HIDDEN.SYS LOCKED GAMES EMPTYDIR ");
    // The label bit by itself is the special case: it returns the label and none of the files.
    EXPECT_EQ(names(dos::attribute::VolumeLabel), label);
    // With any other bit beside it, the label comes with the other entries.
    EXPECT_EQ(names(dos::attribute::VolumeLabel | dos::attribute::Archive),
              label + "README.TXT EMPTY.DAT EXACT.BIN LOCKED ");
    EXPECT_EQ(names(dos::attribute::VolumeLabel | dos::attribute::Directory),
              label + "README.TXT EMPTY.DAT EXACT.BIN LOCKED GAMES ");
}

TEST_P(MtoolsAgreement, PatternsMatchAsDosMatches)
{
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    auto names = [&](const std::string& pattern) {
        std::vector<dos::DirectoryEntry> entries;
        // The mask is Hidden, System and Directory, so everything but the label can match and the
        // pattern alone decides.
        EXPECT_EQ(ListDirectory(*drive, pattern, 0x16, entries), dos::error::None);
        std::string joined;
        for (const dos::DirectoryEntry& entry : entries)
            joined += entry.name + " ";
        return joined;
    };
    // Without an extension in the pattern, only names without one match, unlike "*.*".
    EXPECT_EQ(names("\\*"), "LOCKED GAMES EMPTYDIR ");
    EXPECT_EQ(names("\\*.T?T"), "README.TXT ");
    EXPECT_EQ(names("\\E*.*"), "EMPTY.DAT EXACT.BIN EMPTYDIR ");
    // A question mark also matches the blank padding after a short name, so five of them accept
    // names of up to five characters. README, HIDDEN and LOCKED have six and drop out.
    EXPECT_EQ(names("\\?????.*"), "EMPTY.DAT EXACT.BIN GAMES ");
    EXPECT_EQ(names("\\HIDDEN.SYS"), "HIDDEN.SYS ");
    // Subdirectories have real dot entries, and these match "*.*" as well.
    EXPECT_EQ(names("\\GAMES\\*.*"), ". .. DOOM.EXE SAVES ");
    EXPECT_EQ(names("\\GAMES\\SAVES\\*.SAV"), "SLOT1.SAV ");
    // The lambda expects success, so finding nothing has to come back as an empty list.
    EXPECT_EQ(names("\\NOTHERE.*"), "");
}

TEST_P(MtoolsAgreement, CapacityAndFreeSpaceAsFsckAndMdirCountThem)
{
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    MtoolsImage tools(image_);
    std::optional<MtoolsGeometry> geometry = tools.Geometry();
    ASSERT_TRUE(geometry);
    FsckReport fsck = CheckImage(image_);
    // Cluster counts from a damaged image would be no measure, so this ends the test.
    ASSERT_TRUE(fsck.clean) << fsck.text;
    dos::DiskSpace space;
    ASSERT_EQ(drive->GetDiskSpace(space), dos::error::None);
    EXPECT_EQ(space.bytesPerSector, geometry->bytesPerSector);
    EXPECT_EQ(space.sectorsPerCluster, geometry->sectorsPerCluster);
    EXPECT_EQ(space.totalClusters, fsck.totalClusters);
    // fsck reports clusters in use and the driver reports free ones, so one is turned into the
    // other. The mdir figure below checks the same space in bytes.
    EXPECT_EQ(space.totalClusters - space.freeClusters, fsck.usedClusters);
    EXPECT_EQ(std::uint64_t(space.freeClusters) * space.BytesPerCluster(), tools.List("\\")->freeBytes);
}

// The files cover sizes of zero, part of a cluster, exactly three clusters and one byte over a
// cluster, and one lies two directories deep.
TEST_P(MtoolsAgreement, FileContentsMatchMcopy)
{
    std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(image_);
    MtoolsImage tools(image_);
    for (const char* path : {"\\README.TXT", "\\EMPTY.DAT", "\\EXACT.BIN", "\\HIDDEN.SYS", "\\LOCKED",
                             "\\GAMES\\DOOM.EXE", "\\GAMES\\SAVES\\SLOT1.SAV"}) {
        SCOPED_TRACE(path);
        std::string content;
        ASSERT_EQ(ReadWholeFile(*drive, path, content), dos::error::None);
        EXPECT_EQ(content, tools.ReadFile(path).value_or("<unreadable>"));
    }
}

// Each format comes with and without a label. The label has the full 11 characters, so the split
// after the eighth is exercised.
INSTANTIATE_TEST_SUITE_P(Floppies, MtoolsAgreement,
                         testing::Values(Fixture{"360K", ""}, Fixture{"360K", "MYDISKLABEL"}, Fixture{"720K", ""},
                                         Fixture{"720K", "MYDISKLABEL"}, Fixture{"1.2M", ""},
                                         Fixture{"1.2M", "MYDISKLABEL"}, Fixture{"1.44M", ""},
                                         Fixture{"1.44M", "MYDISKLABEL"}),
                         PrintFixture);

}  // namespace
}  // namespace dw::test
