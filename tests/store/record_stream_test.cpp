// The buffered stream: its error state, its buffer and what reaches the file.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "store/record_stream.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using store::RecordStream;
using store::StreamError;

class RecordStreamTest : public StoreTest {
protected:
    static constexpr const char* Path = "C:\\DISKWRT\\STREAM.DAT";

    std::vector<std::uint8_t> Counting(std::size_t count) {
        std::vector<std::uint8_t> bytes(count);
        std::iota(bytes.begin(), bytes.end(), std::uint8_t(1));
        return bytes;
    }
};

TEST_F(RecordStreamTest, ReadPastTheEndSetsAnErrorThatStaysUntilCleared) {
    WriteHostFile("STREAM.DAT", Counting(10));
    RecordStream stream(4);
    ASSERT_EQ(stream.Open(Path), 0);
    EXPECT_EQ(stream.Length(), 10u);

    std::uint8_t bytes[8] = {};
    ASSERT_TRUE(stream.Read(bytes, 8));
    EXPECT_EQ(bytes[7], 8);
    EXPECT_FALSE(stream.Read(bytes, 4));  // only two are left
    EXPECT_EQ(stream.Error(), StreamError::Read);

    stream.Seek(0);
    EXPECT_FALSE(stream.Read(bytes, 1)) << "the error state holds until it is cleared";
    EXPECT_FALSE(stream.Write(bytes, 1));

    stream.ClearError();
    stream.Seek(0);
    ASSERT_TRUE(stream.Read(bytes, 1));
    EXPECT_EQ(bytes[0], 1);
}

TEST_F(RecordStreamTest, WritesStayInTheBufferUntilFlushedAndAreReadBackFromIt) {
    RecordStream stream(64);
    ASSERT_EQ(stream.Create(Path), 0);
    std::vector<std::uint8_t> data = Counting(20);
    ASSERT_TRUE(stream.Write(data.data(), data.size()));
    EXPECT_EQ(stream.Length(), 20u);
    EXPECT_TRUE(ReadHostFile("STREAM.DAT").empty());

    std::vector<std::uint8_t> back(20);
    stream.Seek(0);
    ASSERT_TRUE(stream.Read(back.data(), back.size()));
    EXPECT_EQ(back, data);

    stream.Flush();
    EXPECT_TRUE(stream.Good());
    EXPECT_EQ(ReadHostFile("STREAM.DAT"), data);
}

TEST_F(RecordStreamTest, RewritesInTheMiddleAndAppendsAcrossBufferBoundaries) {
    WriteHostFile("STREAM.DAT", Counting(50));
    RecordStream stream(8);
    ASSERT_EQ(stream.Open(Path), 0);

    std::vector<std::uint8_t> patch(13, 0xAA);
    stream.Seek(5);
    ASSERT_TRUE(stream.Write(patch.data(), patch.size()));
    std::vector<std::uint8_t> tail(21, 0xBB);
    stream.Seek(50);
    ASSERT_TRUE(stream.Write(tail.data(), tail.size()));
    EXPECT_EQ(stream.Length(), 71u);

    std::vector<std::uint8_t> expected = Counting(50);
    std::fill(expected.begin() + 5, expected.begin() + 18, 0xAA);
    expected.insert(expected.end(), tail.begin(), tail.end());

    std::vector<std::uint8_t> back(71);
    stream.Seek(0);
    ASSERT_TRUE(stream.Read(back.data(), back.size()));
    EXPECT_EQ(back, expected);
    stream.Close();
    EXPECT_EQ(ReadHostFile("STREAM.DAT"), expected);
}

TEST_F(RecordStreamTest, AWriteNeverLeavesAGap) {
    RecordStream stream(16);
    ASSERT_EQ(stream.Create(Path), 0);
    std::uint8_t byte = 1;
    stream.Seek(1);
    EXPECT_FALSE(stream.Write(&byte, 1));
    EXPECT_EQ(stream.Error(), StreamError::BadPosition);
    stream.Close();
    EXPECT_TRUE(ReadHostFile("STREAM.DAT").empty());
}

TEST_F(RecordStreamTest, CloseWritesTheBufferOut) {
    RecordStream stream(32);
    ASSERT_EQ(stream.Create(Path), 0);
    std::vector<std::uint8_t> data = Counting(7);
    ASSERT_TRUE(stream.Write(data.data(), data.size()));
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(ReadHostFile("STREAM.DAT"), data);
}

TEST_F(RecordStreamTest, OpeningAMissingFileFails) {
    RecordStream stream(32);
    EXPECT_NE(stream.Open("C:\\DISKWRT\\NOFILE.DAT"), 0);
    EXPECT_FALSE(stream.IsOpen());
    std::uint8_t byte = 0;
    EXPECT_FALSE(stream.Read(&byte, 1));
}

}  // namespace
}  // namespace store_test
