#pragma once
// A catalogue for the View Disk tests: a start directory with the data
// files open, one library, box and bin, and disks with their file records
// written through the store; a main window for the scripted runs.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "disk/disk_node.h"
#include "platform/win/frame_window.h"
#include "platform/win/process.h"
#include "platform/win/script/script_session.h"
#include "store/records.h"
#include "temporary_start_directory.h"

namespace diskview_test {

// A packed DOS date (high word) and time (low word).
constexpr std::uint32_t Packed(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                               unsigned second) {
    const std::uint32_t date = ((year - 1980) << 9) | (month << 5) | day;
    const std::uint32_t time = (hour << 11) | (minute << 5) | (second / 2);
    return (date << 16) | time;
}

// Runs `program` with a main window under the script, then the main loop
// until the script is used up, then `afterLoop` while the window still
// exists. A fatal failure in `program` ends the run there.
inline int RunScripted(win::script::ScriptSession& session, const std::function<void()>& program,
                       const std::function<void()>& afterLoop = {}) {
    return session.Run([&] {
        win::FrameWindow mainWindow("DiskWrgt", "Diskwright");
        ASSERT_TRUE(mainWindow.Create(""));
        program();
        if (::testing::Test::HasFatalFailure()) return;
        win::RunMessageLoop(mainWindow);
        if (afterLoop) afterLoop();
    });
}

struct FileSpec {
    std::string directory;  // stored form: " :\GAMES"
    std::string name;
    std::int32_t size = 0;
    std::uint32_t dateTime = 0;
    std::uint8_t attributes = 0;
    std::string comment;
};

class ViewDiskTest : public ::testing::Test {
protected:
    static constexpr std::int32_t LibraryId = 0;
    static constexpr std::int32_t BoxId = 0;
    static constexpr std::int32_t BinId = 0;

    void SetUp() override;
    void TearDown() override;

    // Writes a disk record (and its file records, scanned) and returns its
    // node as a bin would load it.
    std::unique_ptr<disk::DiskNode> MakeDisk(const std::string& name, std::uint8_t colour, std::uint8_t sizeCode,
                                             const std::vector<FileSpec>& files, bool scanned = true);
    // Writes a correspondent and returns its position.
    std::int32_t WriteCorrespondent(const store::CorRecord& correspondent);

    static std::vector<store::FileRecord> FileRecordsOnFile();
    static std::vector<store::VolRecord> DiskRecordsOnFile();

    std::unique_ptr<store_test::TemporaryStartDirectory> start_;
    std::unique_ptr<win::FrameWindow> mainWindow_;

private:
    std::int32_t nextDiskId_ = 0;
};

// The file lines of the disk these tests use most.
std::vector<FileSpec> LettersAndGames();

}  // namespace diskview_test
