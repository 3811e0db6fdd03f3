// A catalogue file as long as its 32-bit positions allow (a sparse host file
// of nearly 2 GB, which takes no room): the last record below the limit is
// read, rewritten and visited like any other, and a record that would end
// beyond the limit is refused without changing the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "record_bytes.h"
#include "store/record_reading.h"
#include "store/record_updating.h"
#include "store/record_writing.h"
#include "store/records.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using store::DataFile;

// The last place whose record ends at or below the largest file a catalogue
// file may be (2 GB - 1), and the place after it.
constexpr std::int64_t Limit = 0x7FFFFFFF;
constexpr std::int64_t LastPlace = (Limit / std::int64_t(store::FileRecord::Length) - 1) * store::FileRecord::Length;
constexpr std::int64_t PlaceBeyond = LastPlace + std::int64_t(store::FileRecord::Length);
static_assert(PlaceBeyond <= Limit && PlaceBeyond + std::int64_t(store::FileRecord::Length) > Limit);

store::FileRecord FileAt(std::int64_t position, const char* name) {
    store::FileRecord file;
    file.libraryId = 0x7FFFFFF0;
    file.diskId = 0x7FFFFFFE;
    file.position = std::int32_t(position);
    file.directory = " :\\";
    file.name = name;
    file.size = 0x7FFFFFFF;
    return file;
}

class TopOfFileRangeTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        const std::filesystem::path path = start_->HostPath("DWFILES.DAT");
        const std::vector<std::uint8_t> last = FileOf(std::vector{FileAt(LastPlace, "LAST.TXT")});
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
        }
        std::filesystem::resize_file(path, std::uintmax_t(LastPlace));
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(LastPlace);
        out.write(reinterpret_cast<const char*>(last.data()), std::streamsize(last.size()));
        out.close();
        ASSERT_EQ(std::filesystem::file_size(path), std::uintmax_t(PlaceBeyond));
        store::OpenDataFile(DataFile::Files);
    }

    std::uintmax_t HostLength() const { return std::filesystem::file_size(start_->HostPath("DWFILES.DAT")); }
};

TEST_F(TopOfFileRangeTest, TheLastRecordIsReadRewrittenAndVisited) {
    store::RecordFile& file = store::GetDataFile(DataFile::Files);
    std::optional<store::FileRecord> last = store::ReadRecordAt<store::FileRecord>(file, LastPlace);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, FileAt(LastPlace, "LAST.TXT"));

    last->comment = "Rewritten";
    EXPECT_EQ(store::WriteRecord(file, *last), store::StreamError::None);
    std::vector<store::FileRecord> visited;
    store::ForEachWantedRecordFrom<store::FileRecord>(
        file, std::uint32_t(LastPlace), [](store::ConstBytes) { return true; },
        [&visited](store::FileRecord& record) {
            visited.push_back(record);
            return true;
        });
    ASSERT_EQ(visited.size(), 1u);
    EXPECT_EQ(visited[0].position, LastPlace);
    EXPECT_EQ(visited[0].comment, "Rewritten");
    EXPECT_EQ(HostLength(), std::uintmax_t(PlaceBeyond));
}

TEST_F(TopOfFileRangeTest, ARecordEndingBeyondTheLimitIsRefusedAndTheFileStays) {
    store::RecordFile& file = store::GetDataFile(DataFile::Files);
    EXPECT_NE(store::WriteRecord(file, FileAt(PlaceBeyond, "BEYOND.TXT")), store::StreamError::None);
    EXPECT_NE(store::AppendRecord(file, FileAt(PlaceBeyond, "BEYOND.TXT")), store::StreamError::None);
    EXPECT_EQ(HostLength(), std::uintmax_t(PlaceBeyond));
    EXPECT_TRUE(store::ReadRecordAt<store::FileRecord>(file, LastPlace));
    EXPECT_FALSE(store::ReadRecordAt<store::FileRecord>(file, PlaceBeyond));
}

}  // namespace
}  // namespace store_test
