#include "disk_fixture.h"

#include <filesystem>

#include "app/store_reporter.h"
#include "disk/new_disk_command.h"
#include "disk/disk_node.h"
#include "diskview/view_disk_registry.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "platform/win/frame_window.h"
#include "platform/win/process.h"
#include "resources/embedded_resources.h"
#include "shared/removable_drive_map.h"
#include "store/settings.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/tool_runner.h"
#include "tree/children_list.h"

namespace disk_test {

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

void DiskTest::SetUp() {
    // As start-up does: bins hold disk nodes, and the open views answer
    // what the disks tell them.
    disk::InstallDiskNodes();
    diskview::InstallViewNotices();
    for (const char* tool : {"mkfs.fat", "fsck.fat", "mcopy", "mattrib", "mlabel", "mdir", "minfo"}) {
        if (dw::test::FindTool(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    }
    start_ = std::make_unique<store_test::TemporaryStartDirectory>();
    store_test::TemporaryStartDirectory::ResetStore();
    start_->LinkDrive('A', dos::EmptyDriveTarget);
    start_->LinkDrive('B', dos::EmptyDriveTarget);
    dos::ResetProcessState();
    ASSERT_EQ(dos::SetCurrentDrive('C'), dos::error::None);
    ASSERT_EQ(dos::ChangeDirectory("C:\\DISKWRT"), dos::error::None);
    shared::SetRemovableDriveMap("AB########################");
    ASSERT_EQ(resources::InstallEmbedded(), std::nullopt);
    app::InstallStoreReporter();
    for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                 store::DataFile::Volume, store::DataFile::Files}) {
        ASSERT_NE(store::OpenDataFile(file), store::FileState::Closed);
    }
    store::BinRecord bin;
    bin.identifier = BinId;
    bin.libraryId = LibraryId;
    bin.boxId = BoxId;
    bin.name = "1993";
    ASSERT_TRUE(store::WriteRepositoryRecord(bin));
    bin_ = tree::BinNode::Load(bin);
    ASSERT_TRUE(bin_);
    ASSERT_TRUE(bin_->CreateChildList());
}

void DiskTest::TearDown() {
    bin_.reset();
    store::CloseDataFiles();
    start_.reset();
    dos::ResetProcessState();
}

std::string DiskTest::MakeFloppy(const std::string& name, const std::string& label, const std::string& format) {
    const std::string image = (start_->ScratchFolder() / name).string();
    std::string error;
    EXPECT_TRUE(dw::test::MakeFloppyImage(image, dw::test::FloppyFormatNamed(format), label, &error)) << error;
    return image;
}

void DiskTest::Insert(const std::string& image) {
    if (image.empty()) {
        ASSERT_TRUE(dos::DriveTable::Instance().Eject('A'));
    } else {
        ASSERT_TRUE(dos::DriveTable::Instance().Insert('A', image));
    }
}

int DiskTest::RunScripted(win::script::ScriptSession& session, const std::function<void()>& program) {
    return session.Run([&] {
        win::FrameWindow mainWindow("DiskWrgt", "Diskwright");
        ASSERT_TRUE(mainWindow.Create(""));
        mainWindow_ = &mainWindow;
        program();
        win::RunMessageLoop(mainWindow);
        mainWindow_ = nullptr;
    });
}

int DiskTest::RunNewDisk(const std::string& script, std::string* transcript) {
    win::script::ScriptSession session(script, start_->ScratchFolder().string());
    const int code = RunScripted(session, [&] { disk::RunNewDiskCommand(mainWindow_, *bin_); });
    if (transcript) *transcript = session.Transcript();
    return code;
}

std::vector<disk::DiskNode*> DiskTest::BinDisks() const {
    std::vector<disk::DiskNode*> disks;
    if (!bin_->Children()) return disks;
    for (std::size_t i = 0; i < bin_->Children()->Count(); ++i) {
        disks.push_back(dynamic_cast<disk::DiskNode*>(&bin_->Children()->At(i)));
    }
    return disks;
}

std::vector<store::FileRecord> DiskTest::FileRecordsOnFile() {
    return store::ReadAllRecords<store::FileRecord>(store::GetDataFile(store::DataFile::Files));
}

std::vector<store::VolRecord> DiskTest::DiskRecordsOnFile() {
    return store::ReadAllRecords<store::VolRecord>(store::GetDataFile(store::DataFile::Volume));
}

std::int64_t DiskTest::CapacityOf(dw::test::MtoolsImage& image) {
    const auto geometry = image.Geometry();
    if (!geometry) return -1;
    const std::int64_t rootSectors = (std::int64_t(geometry->rootEntries) * 32 + geometry->bytesPerSector - 1) /
                                     geometry->bytesPerSector;
    const std::int64_t dataSectors = std::int64_t(geometry->totalSectors) - geometry->reservedSectors -
                                     std::int64_t(geometry->fatCount) * geometry->sectorsPerFat - rootSectors;
    const std::int64_t clusters = dataSectors / geometry->sectorsPerCluster;
    return clusters * geometry->sectorsPerCluster * geometry->bytesPerSector;
}

void DiskTest::ExpectSound(const std::string& image) {
    const dw::test::FsckReport report = dw::test::CheckImage(image);
    EXPECT_TRUE(report.clean) << report.text;
}

}  // namespace disk_test
