// Reading a host file another program writes to: every read sees each
// record whole, as it stood before or after a write, however the writes
// fall; and the plain cases (no such file, a folder, the end of the file).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/hostfile/steady_reader.h"
#include "tests/support/temp_directory.h"

namespace {

constexpr std::size_t RecordLength = 164;
constexpr std::size_t Records = 60;  // the file spans pages; records cross their edges

TEST(SteadyReaderTest, RecordsRewrittenDuringReadsAreSeenWhole) {
    dw::test::TempDirectory folder;
    const std::string path = folder.File("DWFILES.DAT");
    const int writer = ::open(path.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0644);
    ASSERT_GE(writer, 0);
    const std::vector<char> allA(RecordLength * Records, 'A');
    ASSERT_EQ(::pwrite(writer, allA.data(), allA.size(), 0), ssize_t(allA.size()));

    std::atomic<bool> stop{false};
    std::thread rewrites([&] {
        std::vector<char> record(RecordLength);
        for (unsigned round = 0; !stop; ++round) {
            const std::size_t index = round * 7 % Records;
            std::fill(record.begin(), record.end(), round % 2 ? 'B' : 'A');
            // One record at a time, as the program writes them.
            if (::pwrite(writer, record.data(), record.size(), off_t(index * RecordLength)) != ssize_t(RecordLength))
                return;
        }
    });

    hostfile::SteadyReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(path, error)) << error;
    std::vector<char> bytes(RecordLength * Records);
    std::size_t torn = 0;
    for (int read = 0; read < 3000; ++read) {
        ASSERT_EQ(reader.ReadAt(0, bytes.data(), bytes.size(), error), static_cast<long long>(bytes.size())) << error;
        for (std::size_t at = 0; at < bytes.size(); at += RecordLength)
            if (std::count(bytes.begin() + long(at), bytes.begin() + long(at + RecordLength), bytes[at]) !=
                long(RecordLength))
                ++torn;
    }
    stop = true;
    rewrites.join();
    ::close(writer);
    EXPECT_EQ(torn, 0u);
}

TEST(SteadyReaderTest, OpensOnlyRegularFilesAndReadsUpToTheEnd) {
    dw::test::TempDirectory folder;
    hostfile::SteadyReader reader;
    std::string error;
    EXPECT_FALSE(reader.Open(folder.File("NONE.DAT"), error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_FALSE(reader.Open(folder.Path(), error));
    EXPECT_EQ(error, "Is a directory");

    const std::string path = folder.File("SHORT.DAT");
    {
        const int out = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_EQ(::write(out, "0123456789", 10), 10);
        ::close(out);
    }
    ASSERT_TRUE(reader.Open(path, error)) << error;
    EXPECT_EQ(reader.Length(), 10u);
    char buffer[16] = {};
    EXPECT_EQ(reader.ReadAt(6, buffer, sizeof buffer, error), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(reader.ReadAt(10, buffer, sizeof buffer, error), 0);
    EXPECT_EQ(reader.ReadAt(1000, buffer, sizeof buffer, error), 0);
}

}  // namespace
