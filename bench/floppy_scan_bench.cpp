// A full 1.44M floppy image with 200 files in nested folders:
// - sectors the FAT driver reads for a walk as a scan makes it (every
//   directory searched, every entry's attributes asked, the free space),
//   against the distinct metadata sectors that walk needs;
// - recording its 200 files (the update of a disk with no records yet, the
//   work of a Read scan without its dialogs) and an update that replaces 100
//   stale records by 100 new ones, each with DWFPOS.DAT holding 100,000 used
//   (empty) slots or 16,384 stale positions of live records, against the
//   same with no DWFPOS.DAT.
// Run by hand: build/bench/dw_floppy_scan_bench (it waits a few seconds for
// the image's times to settle, as those of any floppy image made earlier).

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/store_reporter.h"
#include "bench/bench_report.h"
#include "bench/catalogue_generator.h"
#include "disk/disk_node.h"
#include "disk/disk_update.h"
#include "diskview/view_disk_registry.h"
#include "platform/dos/dos.h"
#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/host_medium.h"
#include "resources/embedded_resources.h"
#include "shared/removable_drive_map.h"
#include "store/records.h"
#include "temporary_start_directory.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/recording_medium.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"

namespace {

using store::DataFile;

constexpr int Folders = 10;
constexpr int FilesPerFolder = 10;  // and as many in each folder's subfolder
constexpr std::int32_t OtherDisk = 99;
constexpr int OtherRecords = 20000;

std::string FolderOf(int folder, bool sub) {
    return "\\DIR" + std::to_string(folder) + (sub ? "\\SUB" + std::to_string(folder) : "");
}

std::string NameOf(int file) { return "FILE" + std::to_string(file) + ".DAT"; }

bool MakeFullFloppy(const std::string& image) {
    if (!dw::test::MakeFloppyImage(image, dw::test::FloppyFormatNamed("1.44M"), "FULLDISK")) return false;
    dw::test::MtoolsImage tools(image);
    for (int folder = 0; folder < Folders; ++folder) {
        if (!tools.MakeDirectory(FolderOf(folder, false)) || !tools.MakeDirectory(FolderOf(folder, true))) return false;
        for (int file = 0; file < 2 * FilesPerFolder; ++file) {
            const std::string path = FolderOf(folder, file >= FilesPerFolder) + "\\" + NameOf(file);
            if (!tools.WriteFile(path, dw::test::PatternContent(3000, file))) return false;
        }
    }
    return tools.WriteFile("\\FILLER.BIN", dw::test::PatternContent(700000, 7));
}

// A walk as a scan makes it, counting the sectors the driver reads.
void SectorsPerWalk(const std::string& image) {
    auto log = std::make_shared<dw::test::DeviceLog>();
    fat::FatDrive drive(std::make_unique<dw::test::RecordingMediumSource>(
        std::make_unique<fat::HostMediumSource>(image), log));
    std::vector<dw::test::FoundItem> items;
    dw::test::WalkTree(drive, items);
    for (const dw::test::FoundItem& item : items) {
        std::uint8_t attributes = 0;
        drive.GetAttributes(item.path, attributes);
    }
    dos::DiskSpace space;
    drive.GetDiskSpace(space);
    const std::set<std::uint64_t> distinct(log->sectorsRead.begin(), log->sectorsRead.end());
    std::printf("%-58s %10zu sectors; distinct %10zu sectors; ratio %6.2f (goal at most 1.5)\n",
                ("A scan's walk of a full 1.44M image, " + std::to_string(items.size()) + " entries").c_str(),
                log->sectorsRead.size(), distinct.size(), double(log->sectorsRead.size()) / double(distinct.size()));
}

std::vector<std::uint8_t> Entries(const std::vector<std::int32_t>& values) {
    std::vector<std::uint8_t> bytes;
    for (std::int32_t value : values)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(std::uint32_t(value) >> shift));
    return bytes;
}

// DWFILES.DAT: another disk's records, then (for the update) the floppy's
// disk with 100 records of files it holds and 100 of files it no longer does.
std::vector<store::FileRecord> StartingRecords(bool withStale) {
    std::vector<store::FileRecord> records;
    const auto add = [&records](std::int32_t disk, const std::string& directory, const std::string& name) {
        store::FileRecord record;
        record.diskId = disk;
        record.position = std::int32_t(records.size() * store::FileRecord::Length);
        record.directory = directory;
        record.name = name;
        records.push_back(record);
    };
    for (int k = 0; k < OtherRecords; ++k) add(OtherDisk, " :\\", "OTHER" + std::to_string(k));
    if (!withStale) return records;
    for (int folder = 0; folder < Folders; ++folder) {
        for (int file = 0; file < FilesPerFolder; ++file) add(0, " :" + FolderOf(folder, false), NameOf(file));
        for (int file = 0; file < FilesPerFolder; ++file) add(0, " :" + FolderOf(folder, true), "GONE" + std::to_string(file));
    }
    return records;
}

void Reset(const store_test::TemporaryStartDirectory& start, bool withStale, const std::vector<std::uint8_t>& positions,
           bool positionsFile) {
    store::CloseDataFiles();
    bench::WriteDataFile(start.HostPath("DWFILES.DAT"), StartingRecords(withStale));
    std::filesystem::remove(start.HostPath("DWFPOS.DAT"));
    if (positionsFile) start.WriteHostFile("DWFPOS.DAT", positions);
    for (DataFile file : {DataFile::Library, DataFile::Box, DataFile::Bin, DataFile::Volume, DataFile::Files})
        store::OpenDataFile(file);
}

void Recording(const store_test::TemporaryStartDirectory& start, bool update) {
    struct Variant {
        const char* name;
        bool file;
        std::vector<std::int32_t> entries;
        double goal;  // stale positions: the goal is one reading of the file, not a ratio
    };
    std::vector<std::int32_t> stale;
    for (int k = 0; k < 16384; ++k) stale.push_back(k * std::int32_t(store::FileRecord::Length));
    const Variant variants[] = {{"no DWFPOS.DAT", false, {}, 0},
                                {"100,000 empty slots", true, std::vector<std::int32_t>(100000, -1), 1.2},
                                {"16,384 stale positions", true, stale, 0}};
    double reference = 0;
    std::size_t records = 0;
    for (const Variant& variant : variants) {
        std::unique_ptr<disk::DiskNode> disk;
        const std::vector<std::uint8_t> bytes = Entries(variant.entries);
        const double time = bench::MedianMilliseconds(
            3,
            [&] {
                disk::UpdateDisk(*disk, "A");
                records = disk->Files()->size();
            },
            [&] {
                Reset(start, update, bytes, variant.file);
                disk = disk::DiskNode::Load(store::VolRecord{});
                disk->CreateChildList();
            });
        if (!variant.file) reference = time;
        bench::Report(std::string(update ? "Update, 100 of 200 replaced, " : "Recording 200 files, ") +
                          variant.name + " (" + std::to_string(records) + ")",
                      time, "no DWFPOS.DAT", reference, variant.goal);
    }
}

}  // namespace

int main() {
    store_test::TemporaryStartDirectory start;
    const std::string image = (start.ScratchFolder() / "full.img").string();
    if (!MakeFullFloppy(image)) {
        std::fprintf(stderr, "mkfs.fat or the mtools failed\n");
        return 1;
    }
    std::filesystem::last_write_time(image, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    std::this_thread::sleep_for(std::chrono::seconds(4));
    SectorsPerWalk(image);

    start.LinkDrive('A', image);
    store_test::TemporaryStartDirectory::ResetStore();
    dos::ResetProcessState();
    dos::SetCurrentDrive('C');
    dos::ChangeDirectory("C:\\DISKWRT");
    shared::SetRemovableDriveMap("A#########################");
    resources::InstallEmbedded();
    app::InstallStoreReporter();
    disk::InstallDiskNodes();
    diskview::InstallViewNotices();
    Recording(start, false);
    Recording(start, true);
    store::CloseDataFiles();
    return 0;
}
