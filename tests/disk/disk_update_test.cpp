// Update: the floppy of a catalogued disk changed with the mtools, then
// read again; the records follow it and empty directories go.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <string>

#include "disk/disk_update.h"
#include "disk/file_records.h"
#include "disk_fixture.h"

namespace disk_test {
namespace {

class DiskUpdateTest : public DiskTest {
protected:
    // Scans the floppy in A: as a new disk and returns its node.
    disk::DiskNode* ScanFloppy() {
        std::string transcript;
        EXPECT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Letters\"\nclick 1\n", &transcript), 0) << transcript;
        const auto disks = BinDisks();
        return disks.size() == 1 ? disks[0] : nullptr;
    }

    static store::FileRecord* Find(disk::DiskNode& disk, const std::string& directory, const std::string& name) {
        for (store::FileRecord& record : *disk.Files()) {
            if (record.directory == directory && record.name == name) return &record;
        }
        return nullptr;
    }

    static std::map<std::string, store::FileRecord> OnFileByPath() {
        std::map<std::string, store::FileRecord> byPath;
        for (const store::FileRecord& record : FileRecordsOnFile()) byPath[record.directory + "|" + record.name] = record;
        return byPath;
    }

    static bool Lists(dw::test::MtoolsImage& tools, const std::string& directory, const std::string& name) {
        const auto listing = tools.List(directory);
        if (!listing) return false;
        for (const auto& entry : listing->entries) {
            if (entry.name == name) return true;
        }
        return false;
    }
};

TEST_F(DiskUpdateTest, RecordsFollowTheFloppyAndEmptiedDirectoriesGo) {
    const std::string image = MakeFloppy("update.img", "LETTERS");
    dw::test::MtoolsImage tools(image);
    for (const char* directory : {"\\GAMES", "\\GAMES\\SAVE", "\\DOCS", "\\DOCS\\OLD", "\\EMPTY"})
        ASSERT_TRUE(tools.MakeDirectory(directory));
    ASSERT_TRUE(tools.WriteFile("\\README.TXT", "read me", LocalTime(1993, 1, 2, 3, 4, 6)));
    ASSERT_TRUE(tools.WriteFile("\\RDONLY.TXT", "keep", LocalTime(1993, 1, 2, 3, 4, 6)));
    ASSERT_TRUE(tools.SetAttributes("\\RDONLY.TXT", "+r"));
    ASSERT_TRUE(tools.WriteFile("\\GAMES\\CHESS.EXE", "old chess", LocalTime(1990, 5, 6, 7, 8, 10)));
    ASSERT_TRUE(tools.WriteFile("\\GAMES\\SAVE\\GAME1.SAV", "saved", LocalTime(1990, 5, 6, 7, 8, 10)));
    ASSERT_TRUE(tools.WriteFile("\\DOCS\\OLD\\NOTE.TXT", "note", LocalTime(1990, 5, 6, 7, 8, 10)));
    Insert(image);
    disk::DiskNode* disk = ScanFloppy();
    ASSERT_NE(disk, nullptr);
    for (const char* name : {"CHESS.EXE"}) {
        store::FileRecord* record = Find(*disk, " :\\GAMES", name);
        ASSERT_NE(record, nullptr);
        record->comment = "Board game";
        ASSERT_TRUE(disk::RewriteFileRecord(*record));
    }
    store::FileRecord* readme = Find(*disk, " :\\", "README.TXT");
    ASSERT_NE(readme, nullptr);
    readme->comment = "Start here";
    ASSERT_TRUE(disk::RewriteFileRecord(*readme));
    const std::int32_t chessPosition = Find(*disk, " :\\GAMES", "CHESS.EXE")->position;
    const std::int32_t readOnlyPosition = Find(*disk, " :\\", "RDONLY.TXT")->position;
    const std::uint32_t filesLength = store::GetDataFile(store::DataFile::Files).Stream().Length();

    // Changed on the floppy: a file grows, one loses its read-only bit, one
    // is renamed, two directories lose their only file.
    ASSERT_TRUE(tools.WriteFile("\\GAMES\\CHESS.EXE", "a much longer new chess", LocalTime(1999, 9, 9, 9, 9, 8)));
    ASSERT_TRUE(tools.SetAttributes("\\RDONLY.TXT", "-r"));
    ASSERT_TRUE(tools.Delete("\\README.TXT"));
    ASSERT_TRUE(tools.WriteFile("\\READ.ME", "read me", LocalTime(1993, 1, 2, 3, 4, 6)));
    ASSERT_TRUE(tools.Delete("\\GAMES\\SAVE\\GAME1.SAV"));
    ASSERT_TRUE(tools.Delete("\\DOCS\\OLD\\NOTE.TXT"));

    disk::UpdateDisk(*disk, "A");

    const auto onFile = OnFileByPath();
    const store::FileRecord& chess = onFile.at(" :\\GAMES|CHESS.EXE");
    EXPECT_EQ(chess.position, chessPosition);
    EXPECT_EQ(chess.comment, "Board game");
    EXPECT_EQ(chess.size, 23);
    EXPECT_EQ(chess.dateTime >> 25, 1999u - 1980u);
    const store::FileRecord& readOnly = onFile.at(" :\\|RDONLY.TXT");
    EXPECT_EQ(readOnly.position, readOnlyPosition);
    EXPECT_EQ(readOnly.attributes & 0x01, 0);

    // The renamed file loses its record and comment; the new name gets a
    // record without a comment, in a freed place: the file does not grow.
    EXPECT_EQ(onFile.count(" :\\|README.TXT"), 0u);
    const store::FileRecord& renamed = onFile.at(" :\\|READ.ME");
    EXPECT_TRUE(renamed.comment.empty());
    EXPECT_EQ(onFile.count(" :\\GAMES\\SAVE|GAME1.SAV"), 0u);
    EXPECT_EQ(onFile.count(" :\\DOCS\\OLD|NOTE.TXT"), 0u);
    EXPECT_EQ(store::GetDataFile(store::DataFile::Files).Stream().Length(), filesLength);

    // The marker the scan wrote as "DWMARK.DAT  " is found as DWMARK.DAT: a
    // new record without the marker comment takes the old one's place.
    EXPECT_EQ(onFile.count(" :\\EMPTY|DWMARK.DAT  "), 0u);
    ASSERT_EQ(onFile.count(" :\\EMPTY|DWMARK.DAT"), 1u);
    EXPECT_TRUE(onFile.at(" :\\EMPTY|DWMARK.DAT").comment.empty());

    // SAVE and OLD were empty and went in the first pass; DOCS, emptied by
    // that, in the second. EMPTY holds its marker and stays.
    EXPECT_FALSE(Lists(tools, "\\GAMES", "SAVE"));
    EXPECT_FALSE(Lists(tools, "\\", "DOCS"));
    EXPECT_TRUE(Lists(tools, "\\", "EMPTY"));
    EXPECT_TRUE(Lists(tools, "\\", "GAMES"));

    // The disk's list holds the same records, in directory and name order.
    std::vector<std::string> listed;
    for (const store::FileRecord& record : *disk->Files()) listed.push_back(record.directory + "|" + record.name);
    std::vector<std::string> expected;
    for (const auto& [path, record] : onFile) expected.push_back(path);
    EXPECT_EQ(listed.size(), expected.size());
    EXPECT_EQ(listed, (std::vector<std::string>{" :\\|RDONLY.TXT", " :\\|READ.ME", " :\\EMPTY|DWMARK.DAT",
                                                " :\\GAMES|CHESS.EXE"}));

    const auto disks = DiskRecordsOnFile();
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(std::uint64_t(disks[0].freeSpace), tools.List("\\")->freeBytes);
    EXPECT_EQ(disks[0].capacity, CapacityOf(tools));
    EXPECT_EQ(disks[0].scanned, 1);
    ExpectSound(image);
}

// In the FAT12 image, points the entry `name` of the root's subdirectory
// `directory` (8.3 names, blank-padded to 11 characters) at a cluster outside
// the volume: that subdirectory can no longer be read to its end.
void DamageEntryInSubdirectory(const std::string& image, const std::string& directory, const std::string& name) {
    std::fstream file(image, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(file);
    std::array<unsigned char, 512> boot{};
    file.read(reinterpret_cast<char*>(boot.data()), std::streamsize(boot.size()));
    const unsigned bytesPerSector = boot[11] | boot[12] << 8;   // 11: bytes per sector
    const unsigned sectorsPerCluster = boot[13];                // 13: sectors per cluster
    const unsigned reservedSectors = boot[14] | boot[15] << 8;  // 14: reserved sectors
    const unsigned fatCount = boot[16];                         // 16: number of FATs
    const unsigned rootEntries = boot[17] | boot[18] << 8;      // 17: root entries
    const unsigned sectorsPerFat = boot[22] | boot[23] << 8;    // 22: sectors per FAT
    const std::streamoff root = std::streamoff(reservedSectors + fatCount * sectorsPerFat) * bytesPerSector;
    const std::streamoff data = root + (std::streamoff(rootEntries) * 32 + bytesPerSector - 1) / bytesPerSector *
                                           bytesPerSector;
    // The offset of the entry `wanted` among `count` entries at `start`; -1 when absent.
    const auto find = [&file](std::streamoff start, unsigned count, const std::string& wanted) -> std::streamoff {
        for (unsigned index = 0; index < count; ++index) {
            std::array<char, 32> entry{};
            file.seekg(start + std::streamoff(index) * 32);
            file.read(entry.data(), std::streamsize(entry.size()));
            if (std::string(entry.data(), 11) == wanted) return start + std::streamoff(index) * 32;
        }
        return -1;
    };
    const std::streamoff parent = find(root, rootEntries, directory);
    ASSERT_GE(parent, 0) << directory;
    unsigned char cluster[2] = {};
    file.seekg(parent + 26);  // 26: first cluster
    file.read(reinterpret_cast<char*>(cluster), 2);
    const std::streamoff content =
        data + std::streamoff((cluster[0] | cluster[1] << 8) - 2) * sectorsPerCluster * bytesPerSector;
    const std::streamoff entry = find(content, sectorsPerCluster * bytesPerSector / 32, name);
    ASSERT_GE(entry, 0) << name;
    const char outside[2] = {char(0xB8), char(0x0B)};  // cluster 3000
    file.seekp(entry + 26);
    file.write(outside, 2);
}

TEST_F(DiskUpdateTest, ADirectoryThatCannotBeReadKeepsTheRecordsOfItsFiles) {
    const std::string image = MakeFloppy("damaged.img", "DAMAGED");
    dw::test::MtoolsImage tools(image);
    for (const char* directory : {"\\SUB", "\\SUB\\DEEP", "\\OTHER"}) ASSERT_TRUE(tools.MakeDirectory(directory));
    for (const char* file : {"\\SUB\\KEEP.TXT", "\\SUB\\DEEP\\DEEP.TXT", "\\OTHER\\GONE.TXT", "\\OTHER\\STAY.TXT",
                             "\\ROOT.TXT"}) {
        ASSERT_TRUE(tools.WriteFile(file, file));
    }
    Insert(image);
    disk::DiskNode* disk = ScanFloppy();
    ASSERT_NE(disk, nullptr);
    store::FileRecord* keep = Find(*disk, " :\\SUB", "KEEP.TXT");
    ASSERT_NE(keep, nullptr);
    keep->comment = "Kept";
    ASSERT_TRUE(disk::RewriteFileRecord(*keep));

    ASSERT_TRUE(tools.Delete("\\OTHER\\GONE.TXT"));
    DamageEntryInSubdirectory(image, "SUB        ", "DEEP       ");
    disk::UpdateDisk(*disk, "A");

    const auto onFile = OnFileByPath();
    EXPECT_EQ(onFile.count(" :\\OTHER|GONE.TXT"), 0u);
    EXPECT_EQ(onFile.count(" :\\OTHER|STAY.TXT"), 1u);
    EXPECT_EQ(onFile.count(" :\\|ROOT.TXT"), 1u);
    ASSERT_EQ(onFile.count(" :\\SUB|KEEP.TXT"), 1u);
    EXPECT_EQ(onFile.at(" :\\SUB|KEEP.TXT").comment, "Kept");
    EXPECT_EQ(onFile.count(" :\\SUB\\DEEP|DEEP.TXT"), 1u);
    EXPECT_EQ(disk->Files()->size(), onFile.size());
}

TEST_F(DiskUpdateTest, AnEmptiedRootStaysAndKeepsNoRecords) {
    const std::string image = MakeFloppy("root.img", "ROOT");
    dw::test::MtoolsImage tools(image);
    ASSERT_TRUE(tools.WriteFile("\\ONLY.TXT", "only"));
    Insert(image);
    disk::DiskNode* disk = ScanFloppy();
    ASSERT_NE(disk, nullptr);
    ASSERT_TRUE(tools.Delete("\\ONLY.TXT"));
    disk::UpdateDisk(*disk, "A");
    EXPECT_TRUE(FileRecordsOnFile().empty());
    EXPECT_TRUE(disk->Files()->empty());
    EXPECT_TRUE(tools.List("\\"));
    ExpectSound(image);
}

TEST_F(DiskUpdateTest, ADiskWhoseFilesWereNotLoadedIsComparedWithItsRecordsAndNotRecordedTwice) {
    const std::string image = MakeFloppy("twice.img", "TWICE");
    dw::test::MtoolsImage tools(image);
    ASSERT_TRUE(tools.WriteFile("\\ONE.TXT", "one"));
    ASSERT_TRUE(tools.WriteFile("\\TWO.TXT", "two"));
    Insert(image);
    disk::DiskNode* scanned = ScanFloppy();
    ASSERT_NE(scanned, nullptr);
    store::FileRecord& first = scanned->Files()->front();
    first.comment = "Kept";
    ASSERT_TRUE(disk::RewriteFileRecord(first));

    // The disk as a bin loads it: an empty files list, not read yet.
    auto reloaded = disk::DiskNode::Load(DiskRecordsOnFile().at(0));
    ASSERT_TRUE(reloaded->CreateChildList());
    disk::UpdateDisk(*reloaded, "A");
    const auto onFile = FileRecordsOnFile();
    ASSERT_EQ(onFile.size(), 2u);
    EXPECT_EQ(onFile[0].comment, "Kept");
    EXPECT_EQ(reloaded->Files()->size(), 2u);
}

}  // namespace
}  // namespace disk_test
