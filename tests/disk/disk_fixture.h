#pragma once
// A catalogue and a floppy drive for the disk cataloguing tests: a start
// directory with the data files open, one library, box and bin (the bin
// loaded as a node, ready to take disks), drive A: holding floppy images
// made with mkfs.fat and filled with the mtools, and scripted runs with a
// main window.

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "disk/disk_node.h"
#include "platform/win/script/script_session.h"
#include "store/records.h"
#include "temporary_start_directory.h"
#include "tests/support/mtools_image.h"
#include "tree/bin_node.h"

namespace disk_test {

// A local time with even seconds, as a FAT directory entry can hold it.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second);

class DiskTest : public ::testing::Test {
protected:
    static constexpr std::int32_t LibraryId = 4;
    static constexpr std::int32_t BoxId = 7;
    static constexpr std::int32_t BinId = 9;

    void SetUp() override;
    void TearDown() override;

    // A freshly formatted image in the scratch folder (an empty label: none).
    std::string MakeFloppy(const std::string& name, const std::string& label, const std::string& format = "1.44M");
    // Drive A: holds the image from now on ("" empties the drive).
    void Insert(const std::string& image);

    // Runs `program` with a main window under the script, then the main loop.
    int RunScripted(win::script::ScriptSession& session, const std::function<void()>& program);
    // Runs the New Disk command for the bin under the script; returns the exit code.
    int RunNewDisk(const std::string& script, std::string* transcript = nullptr);

    // The disks the bin holds now, in name order.
    std::vector<disk::DiskNode*> BinDisks() const;

    static std::vector<store::FileRecord> FileRecordsOnFile();
    static std::vector<store::VolRecord> DiskRecordsOnFile();
    // Capacity in bytes of an image as the mtools see its geometry.
    static std::int64_t CapacityOf(dw::test::MtoolsImage& image);

    // fsck.fat -n finds nothing wrong.
    static void ExpectSound(const std::string& image);

    std::unique_ptr<store_test::TemporaryStartDirectory> start_;
    std::unique_ptr<tree::BinNode> bin_;
    win::Window* mainWindow_ = nullptr;
};

}  // namespace disk_test
