// The lines of the View Disk file list for records written to DWFILES.DAT
// and read back through the store, compared character by character.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "diskview/file_list_builder.h"
#include "diskview/file_list_line.h"
#include "diskview/selection_builder.h"
#include "store/records.h"
#include "temporary_start_directory.h"

namespace {

using diskview::FileListEntry;

constexpr std::uint32_t Packed(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                               unsigned second) {
    const std::uint32_t date = ((year - 1980) << 9) | (month << 5) | day;
    const std::uint32_t time = (hour << 11) | (minute << 5) | (second / 2);
    return (date << 16) | time;
}

store::FileRecord Record(std::string directory, std::string name, std::int32_t size, std::uint32_t dateTime,
                         std::uint8_t attributes, std::string comment) {
    store::FileRecord record;
    record.libraryId = 1;
    record.boxId = 2;
    record.binId = 3;
    record.diskId = 4;
    record.directory = std::move(directory);
    record.name = std::move(name);
    record.size = size;
    record.dateTime = dateTime;
    record.attributes = attributes;
    record.comment = std::move(comment);
    return record;
}

class FileListLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_ = std::make_unique<store_test::TemporaryStartDirectory>();
        store_test::TemporaryStartDirectory::ResetStore();
        ASSERT_NE(store::OpenDataFile(store::DataFile::Files), store::FileState::Closed);
    }
    void TearDown() override {
        store::CloseDataFiles();
        start_.reset();
    }

    // Writes the records one after the other and reads the file back.
    std::vector<store::FileRecord> WriteAndReadBack(std::vector<store::FileRecord> records) {
        store::RecordFile& file = store::GetDataFile(store::DataFile::Files);
        std::int32_t position = 0;
        for (store::FileRecord& record : records) {
            record.position = position;
            EXPECT_EQ(store::WriteRecord(file, record), store::StreamError::None);
            position += std::int32_t(store::FileRecord::Length);
        }
        return store::ReadAllRecords<store::FileRecord>(file);
    }

    static std::vector<store::FileRecord*> Pointers(std::vector<store::FileRecord>& records) {
        std::vector<store::FileRecord*> pointers;
        for (store::FileRecord& record : records) pointers.push_back(&record);
        return pointers;
    }

    std::unique_ptr<store_test::TemporaryStartDirectory> start_;
};

TEST_F(FileListLinesTest, RootAndSubdirectoryFilesInTheirDirectoryRuns) {
    std::vector<store::FileRecord> read = WriteAndReadBack({
        Record(" :\\", "AUTOEXEC.BAT", 1234, Packed(1993, 5, 17, 14, 3, 22), 0x21, "Start-up"),
        Record(" :\\", "README", 0, Packed(1980, 1, 1, 0, 0, 0), 0x00, ""),
        Record(" :\\GAMES", "CHESS.EXE", 65536, Packed(1991, 12, 31, 23, 59, 58), 0x07, "Board game"),
        Record(" :\\GAMES\\SAVE", "GAME1.SAV", 77, Packed(1994, 2, 3, 4, 5, 6), 0x20, "x"),
        Record(" :\\LETTERS", "BANK.TXT", 1457664, Packed(2000, 10, 9, 8, 7, 0), 0x02, "To the bank"),
    });
    ASSERT_EQ(read.size(), 5u);

    const std::vector<FileListEntry> lines = diskview::FileListLines(Pointers(read));
    const std::vector<std::string> expected = {
        " :\\\t\t\t<DIR>",
        "     AUTOEXEC.BAT\t1234\t1993/05/17 14:03:22 R..A   \tStart-up",
        "     README\t0\t1980/01/01 00:00:00 ....   \t",
        " :\\GAMES\t\t\t<DIR>",
        "     CHESS.EXE\t65536\t1991/12/31 23:59:58 RHS.   \tBoard game",
        " :\\GAMES\\SAVE\t\t\t<DIR>",
        "     GAME1.SAV\t77\t1994/02/03 04:05:06 ...A   \tx",
        " :\\LETTERS\t\t\t<DIR>",
        "     BANK.TXT\t1457664\t2000/10/09 08:07:00 .H..   \tTo the bank",
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i].text, expected[i]) << "line " << i;

    // Directory lines carry -10, file lines their record.
    const std::vector<std::size_t> directoryLines = {0, 3, 5, 7};
    std::size_t record = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::find(directoryLines.begin(), directoryLines.end(), i) != directoryLines.end()) {
            EXPECT_EQ(lines[i].value, diskview::DirectoryLineValue);
        } else {
            EXPECT_EQ(diskview::RecordOfLine(lines[i].value), &read[record++]);
        }
    }
}

TEST_F(FileListLinesTest, RootLineComesFirstWhenEveryFileIsInASubdirectory) {
    std::vector<store::FileRecord> read = WriteAndReadBack({
        Record(" :\\DOCS", "A.TXT", 1, Packed(1992, 1, 2, 3, 4, 6), 0x01, "one"),
        Record(" :\\DOCS", "B.TXT", 2, Packed(1992, 1, 2, 3, 4, 8), 0x00, "two"),
    });
    const std::vector<FileListEntry> lines = diskview::FileListLines(Pointers(read));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (FileListEntry{" :\\\t\t\t<DIR>", diskview::DirectoryLineValue}));
    EXPECT_EQ(lines[1], (FileListEntry{" :\\DOCS\t\t\t<DIR>", diskview::DirectoryLineValue}));
    EXPECT_EQ(lines[2].text, "     A.TXT\t1\t1992/01/02 03:04:06 R...   \tone");
    EXPECT_EQ(lines[3].text, "     B.TXT\t2\t1992/01/02 03:04:08 ....   \ttwo");
}

TEST_F(FileListLinesTest, DiskWithoutRecordsShowsTheRootLineAlone) {
    const std::vector<FileListEntry> lines = diskview::FileListLines({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (FileListEntry{" :\\\t\t\t<DIR>", diskview::DirectoryLineValue}));
}

TEST(FileListLine, DateTimeAndAttributeTexts) {
    struct Case {
        std::uint32_t packed;
        const char* text;
    };
    const Case cases[] = {
        {0, "1980/00/00 00:00:00"},
        {Packed(1980, 1, 1, 0, 0, 0), "1980/01/01 00:00:00"},
        {Packed(1999, 9, 9, 9, 9, 18), "1999/09/09 09:09:18"},
        {Packed(2107, 12, 31, 23, 59, 58), "2107/12/31 23:59:58"},
        // Values no DOS clock writes are still shown as stored.
        {0xFFFFFFFFu, "2107/15/31 31:63:62"},
    };
    for (const Case& c : cases) EXPECT_EQ(diskview::DateTimeText(c.packed), c.text) << c.text;

    EXPECT_EQ(diskview::AttributeText(0x00), "....");
    EXPECT_EQ(diskview::AttributeText(0x21), "R..A");
    EXPECT_EQ(diskview::AttributeText(0x27), "RHSA");
    // The volume and directory bits have no letter.
    EXPECT_EQ(diskview::AttributeText(0x18), "....");
}

TEST(FileListLine, CommentReplacementKeepsEverythingUpToTheLastTab) {
    const std::string line = "     A.TXT\t1\t1992/01/02 03:04:06 R...   \told";
    EXPECT_EQ(diskview::ReplaceAfterLastTab(line, "new comment"),
              "     A.TXT\t1\t1992/01/02 03:04:06 R...   \tnew comment");
    EXPECT_EQ(diskview::ReplaceAfterLastTab(line, ""), "     A.TXT\t1\t1992/01/02 03:04:06 R...   \t");
    EXPECT_EQ(diskview::ReplaceAfterLastTab("no tab", "x"), "no tab");
    EXPECT_EQ(diskview::TextBeforeFirstTab(" :\\GAMES\t\t\t<DIR>"), " :\\GAMES");
    EXPECT_EQ(diskview::TextBeforeFirstTab("plain"), "plain");
}

}  // namespace
