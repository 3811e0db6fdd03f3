// Recording a new disk from a floppy through the New Disk dialog: the Read,
// No Scan and Erase methods, checked against what the mtools see on the
// image afterwards.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "disk/marker_file.h"
#include "disk_fixture.h"

namespace disk_test {
namespace {

constexpr const char* MarkerComment = "Empty file added to retain directory information.";

struct FixtureFile {
    std::string path;  // DOS path on the image
    std::string content;
    std::string attributes;  // mattrib changes
    std::time_t modified;
};

// Nested directories, an empty one, one holding only a directory, and files
// with every attribute.
std::vector<FixtureFile> NestedFiles() {
    return {
        {"\\README.TXT", "Read me first.\r\n", "+a", LocalTime(1993, 5, 17, 14, 3, 22)},
        {"\\HIDDEN.SYS", "system", "-a +h +s", LocalTime(1992, 1, 2, 3, 4, 6)},
        {"\\RDONLY.TXT", "keep", "-a +r", LocalTime(1991, 12, 31, 23, 59, 58)},
        {"\\PLAIN.TXT", "", "-a", LocalTime(2000, 2, 29, 12, 0, 0)},
        {"\\GAMES\\CHESS.EXE", std::string(3000, 'c'), "+a", LocalTime(1994, 7, 8, 9, 10, 12)},
        {"\\GAMES\\SAVE\\GAME1.SAV", "saved game", "+a +r +h +s", LocalTime(1995, 3, 4, 5, 6, 8)},
    };
}

class ScanDiskTest : public DiskTest {
protected:
    std::string NestedFloppy(const std::string& label = "LETTERS1993") {
        const std::string image = MakeFloppy("nested.img", label);
        dw::test::MtoolsImage tools(image);
        for (const char* directory : {"\\GAMES", "\\GAMES\\SAVE", "\\EMPTY", "\\DOCS", "\\DOCS\\OLD"}) {
            EXPECT_TRUE(tools.MakeDirectory(directory)) << tools.LastError();
        }
        for (const FixtureFile& file : NestedFiles()) {
            EXPECT_TRUE(tools.WriteFile(file.path, file.content, file.modified)) << tools.LastError();
            EXPECT_TRUE(tools.SetAttributes(file.path, file.attributes)) << tools.LastError();
        }
        return image;
    }
};

std::string DirectoryOf(const std::string& dosPath) {
    const std::size_t slash = dosPath.rfind('\\');
    return " :" + (slash == 0 ? std::string("\\") : dosPath.substr(0, slash));
}

std::string NameOf(const std::string& dosPath) { return dosPath.substr(dosPath.rfind('\\') + 1); }

int Year(std::uint32_t packed) { return int(packed >> 25) + 1980; }
int Month(std::uint32_t packed) { return int(packed >> 21) & 0x0F; }
int Day(std::uint32_t packed) { return int(packed >> 16) & 0x1F; }
int Hour(std::uint32_t packed) { return int(packed >> 11) & 0x1F; }
int Minute(std::uint32_t packed) { return int(packed >> 5) & 0x3F; }
int Second(std::uint32_t packed) { return int(packed & 0x1F) * 2; }

TEST_F(ScanDiskTest, ReadRecordsEveryFileAsTheMtoolsListItAndMarksEmptyDirectories) {
    const std::string image = NestedFloppy();
    Insert(image);
    std::string transcript;
    ASSERT_EQ(RunNewDisk(R"(
        dialog NEWVOLDLG
        type 101 "Letters"
        type 110 "Old letters"
        click 1
    )", &transcript), 0) << transcript;
    EXPECT_EQ(transcript.find("box "), std::string::npos) << transcript;

    dw::test::MtoolsImage tools(image);
    const auto disks = DiskRecordsOnFile();
    ASSERT_EQ(disks.size(), 1u);
    const store::VolRecord& disk = disks[0];
    EXPECT_EQ(disk.name, "Letters");
    EXPECT_EQ(disk.comment, "Old letters");
    EXPECT_EQ(disk.label, "LETTERS1993");
    EXPECT_EQ(disk.libraryId, LibraryId);
    EXPECT_EQ(disk.boxId, BoxId);
    EXPECT_EQ(disk.binId, BinId);
    EXPECT_EQ(disk.sizeCode, 3);
    EXPECT_EQ(disk.drive, "A");
    EXPECT_EQ(disk.scanned, 1);
    EXPECT_EQ(disk.ticklerPosition, -1);
    EXPECT_EQ(disk.capacity, CapacityOf(tools));
    const auto root = tools.List("\\");
    ASSERT_TRUE(root);
    EXPECT_EQ(std::uint64_t(disk.freeSpace), root->freeBytes);

    const auto records = FileRecordsOnFile();
    std::map<std::string, store::FileRecord> byPath;
    for (const store::FileRecord& record : records) {
        EXPECT_EQ(record.diskId, disk.identifier);
        EXPECT_EQ(record.binId, BinId);
        EXPECT_EQ(record.boxId, BoxId);
        EXPECT_EQ(record.libraryId, LibraryId);
        byPath[record.directory + "|" + record.name] = record;
    }
    ASSERT_EQ(records.size(), NestedFiles().size() + 2);

    for (const FixtureFile& file : NestedFiles()) {
        SCOPED_TRACE(file.path);
        const auto found = byPath.find(DirectoryOf(file.path) + "|" + NameOf(file.path));
        ASSERT_NE(found, byPath.end());
        const store::FileRecord& record = found->second;
        EXPECT_EQ(std::uint32_t(record.size), file.content.size());
        EXPECT_EQ(record.attributes, tools.Attributes(file.path).value_or(0xFF));
        EXPECT_TRUE(record.comment.empty());
        const std::string directory = file.path.substr(0, file.path.rfind('\\'));
        const auto listing = tools.List(directory.empty() ? "\\" : directory);
        ASSERT_TRUE(listing);
        bool listed = false;
        for (const auto& entry : listing->entries) {
            if (entry.name != NameOf(file.path)) continue;
            listed = true;
            EXPECT_EQ(Year(record.dateTime), entry.year);
            EXPECT_EQ(Month(record.dateTime), entry.month);
            EXPECT_EQ(Day(record.dateTime), entry.day);
            EXPECT_EQ(Hour(record.dateTime), entry.hour);
            EXPECT_EQ(Minute(record.dateTime), entry.minute);
        }
        EXPECT_TRUE(listed);
        std::tm parts{};
        localtime_r(&file.modified, &parts);
        EXPECT_EQ(Second(record.dateTime), parts.tm_sec);
    }

    for (const char* directory : {"\\EMPTY", "\\DOCS\\OLD"}) {
        SCOPED_TRACE(directory);
        const auto found = byPath.find(std::string(" :") + directory + "|" + disk::MarkerFileName);
        ASSERT_NE(found, byPath.end());
        EXPECT_EQ(found->second.comment, MarkerComment);
        EXPECT_EQ(found->second.size, 0);
        EXPECT_EQ(found->second.attributes, tools.Attributes(std::string(directory) + "\\DWMARK.DAT").value_or(0xFF));
        const auto listing = tools.List(directory);
        ASSERT_TRUE(listing);
        ASSERT_EQ(listing->entries.size(), 3u);  // ".", ".." and the marker
        EXPECT_EQ(listing->entries[2].name, "DWMARK.DAT");
        EXPECT_EQ(listing->entries[2].size, 0u);
    }
    EXPECT_EQ(byPath.count(" :\\DOCS|DWMARK.DAT  "), 0u);
    ExpectSound(image);

    // The walk: the root's files in the file system's order, then the
    // directories in order of their paths.
    std::vector<std::string> order;
    for (const store::FileRecord& record : records) order.push_back(record.directory + "\\" + record.name);
    EXPECT_EQ(order, (std::vector<std::string>{
                         " :\\\\README.TXT", " :\\\\HIDDEN.SYS", " :\\\\RDONLY.TXT", " :\\\\PLAIN.TXT",
                         " :\\DOCS\\OLD\\DWMARK.DAT  ", " :\\EMPTY\\DWMARK.DAT  ", " :\\GAMES\\CHESS.EXE",
                         " :\\GAMES\\SAVE\\GAME1.SAV"}));

    const auto shown = BinDisks();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Name(), "Letters");
    ASSERT_TRUE(shown[0]->Files());
    EXPECT_EQ(shown[0]->Files()->size(), records.size());
}

TEST_F(ScanDiskTest, AnEmptyRootRecordsTheMarkerAlone) {
    const std::string image = MakeFloppy("blank.img", "BLANK");
    Insert(image);
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Blank\"\nclick 1\n"), 0);
    const auto records = FileRecordsOnFile();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].directory, " :\\");
    EXPECT_EQ(records[0].name, "DWMARK.DAT  ");
    EXPECT_EQ(records[0].comment, MarkerComment);
    ExpectSound(image);
}

TEST_F(ScanDiskTest, NoScanRecordsLabelAndSpaceOnly) {
    const std::string image = NestedFloppy("ARCHIVE1995");
    Insert(image);
    ASSERT_EQ(RunNewDisk(R"(
        dialog NEWVOLDLG
        type 101 "Archive"
        check 140
        check 106
        check 1530
        check 1545
        click 1
    )"), 0);
    dw::test::MtoolsImage tools(image);
    const auto disks = DiskRecordsOnFile();
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].label, "ARCHIVE1995");
    EXPECT_EQ(disks[0].scanned, 0);
    EXPECT_EQ(disks[0].sizeCode, 5);
    EXPECT_EQ(disks[0].capacity, CapacityOf(tools));
    EXPECT_EQ(std::uint64_t(disks[0].freeSpace), tools.List("\\")->freeBytes);
    EXPECT_TRUE(FileRecordsOnFile().empty());
    // Nothing on the floppy changed: No Scan reads no attribute box.
    EXPECT_EQ(tools.Attributes("\\RDONLY.TXT"), 0x01);
}

TEST_F(ScanDiskTest, EraseEmptiesTheFloppyAndRemovesItsDirectoriesDeepestFirst) {
    const std::string image = MakeFloppy("erase.img", "SCRATCH");
    dw::test::MtoolsImage tools(image);
    for (const char* directory : {"\\A", "\\A\\B", "\\A\\B\\C", "\\Z"}) ASSERT_TRUE(tools.MakeDirectory(directory));
    for (const char* file : {"\\ROOT.TXT", "\\A\\ONE.TXT", "\\A\\B\\TWO.TXT", "\\A\\B\\C\\THREE.TXT", "\\Z\\Z.TXT"}) {
        ASSERT_TRUE(tools.WriteFile(file, std::string(700, 'x')));
    }
    ASSERT_TRUE(tools.SetAttributes("\\A\\B\\TWO.TXT", "+r +h +s"));
    Insert(image);
    std::string transcript;
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Scratch\"\ncheck 143\nclick 1\n", &transcript), 0);
    EXPECT_EQ(transcript.find("box "), std::string::npos) << transcript;

    const auto root = tools.List("\\");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->entries.empty());
    const auto disks = DiskRecordsOnFile();
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].scanned, 1);
    EXPECT_EQ(disks[0].label, "SCRATCH");
    EXPECT_EQ(std::uint64_t(disks[0].freeSpace), root->freeBytes);
    EXPECT_EQ(disks[0].freeSpace, disks[0].capacity);
    EXPECT_TRUE(FileRecordsOnFile().empty());
    ExpectSound(image);
}

TEST_F(ScanDiskTest, EraseKeepsADirectoryThatWasEmptyWithItsMarkerAndSaysSo) {
    const std::string image = MakeFloppy("erase.img", "SCRATCH");
    dw::test::MtoolsImage tools(image);
    ASSERT_TRUE(tools.MakeDirectory("\\KEEP"));
    ASSERT_TRUE(tools.WriteFile("\\GONE.TXT", "x"));
    Insert(image);
    std::string transcript;
    ASSERT_EQ(RunNewDisk(R"(
        dialog NEWVOLDLG
        type 101 "Scratch"
        check 143
        click 1
        answer OK
    )", &transcript), 0);
    EXPECT_NE(transcript.find("box caption=\"Error\" text=\"Access Denied.\" icon=exclamation buttons=ok beep=1 "
                              "owner=NEWVOLDLG -> OK"),
              std::string::npos)
        << transcript;
    const auto listing = tools.List("\\KEEP");
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->entries.size(), 3u);
    EXPECT_EQ(listing->entries[2].name, "DWMARK.DAT");
    const auto records = FileRecordsOnFile();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].directory, " :\\KEEP");
    ExpectSound(image);
}

}  // namespace
}  // namespace disk_test
