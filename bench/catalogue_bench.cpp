// Speed on a big catalogue, each figure against a reference of the same run:
// opening a disk's files (View Disk) in 1,000,000 file records against `cat`
// of DWFILES.DAT; a disk's file list, a bin's children and a sorted list box
// filled in order and in reverse order; deleting a library of 100,000 file
// records against `cat` of DWFILES.DAT; a backup of the whole catalogue
// against `cp` of its files (into an empty folder, then with `sync` of the
// copies, then over committed copies of its own with `sync`).
//
// Run by hand: build/bench/dw_catalogue_bench [--quick | --deletion | --backup]
// (--quick leaves out the 100,000-entry cases, --deletion and --backup run
// that case alone). The catalogue is made in a
// temporary folder with the generator and removed afterwards.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/catalogue_generator.h"
#include "disk/disk_node.h"
#include "diskview/view_disk_registry.h"
#include "platform/win/dialog.h"
#include "platform/win/list_box.h"
#include "platform/win/resources.h"
#include "store/catalogue_copy.h"
#include "store/records.h"
#include "store/settings.h"
#include "temporary_start_directory.h"
#include "tree/bin_node.h"
#include "tree/children_list.h"
#include "tree/deletion_cascade.h"

namespace {

using store::DataFile;

void OpenCatalogue() {
    store_test::TemporaryStartDirectory::ResetStore();
    store::LoadSettings();
    for (DataFile file : {DataFile::Library, DataFile::Box, DataFile::Bin, DataFile::Volume, DataFile::Files})
        store::OpenDataFile(file);
}

bool Generate(const store_test::TemporaryStartDirectory& start, const bench::CatalogueShape& shape) {
    store::CloseDataFiles();
    std::filesystem::remove(start.HostPath("DWFPOS.DAT"));
    bench::CatalogueSummary summary;
    std::string error;
    if (!bench::GenerateCatalogue(start.HostFolder(), shape, summary, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    OpenCatalogue();
    return true;
}

std::unique_ptr<disk::DiskNode> DiskNumbered(std::int32_t identifier) {
    auto record = store::ReadRecordAt<store::VolRecord>(store::GetDataFile(DataFile::Volume),
                                                         std::int64_t(identifier) * store::VolRecord::Length);
    return record ? disk::DiskNode::Load(*record) : nullptr;
}

void ViewDiskOpen(const store_test::TemporaryStartDirectory& start) {
    if (!Generate(start, bench::CatalogueShape{})) return;
    std::unique_ptr<disk::DiskNode> disk = DiskNumbered(5000);
    if (!disk) return;
    std::size_t files = 0;
    const double open = bench::MedianMilliseconds(5, [&] {
        disk->ReleaseFiles();
        disk->CreateChildList();
        disk->LoadChildren();
        files = disk->Files()->size();
    });
    const double cat = bench::CatMilliseconds(start.HostPath("DWFILES.DAT").string());
    bench::Report("View Disk open, 1,000,000 records (" + std::to_string(files) + " own)", open,
                  "cat DWFILES.DAT", cat, 2);
}

// One disk's records, named in order or in reverse order.
std::vector<store::FileRecord> FilesOfOneDisk(int count, bool reverse) {
    std::vector<store::FileRecord> records;
    for (int k = 0; k < count; ++k) {
        store::FileRecord record;
        record.position = k * std::int32_t(store::FileRecord::Length);
        record.directory = " :\\DOCS";
        char name[16];
        std::snprintf(name, sizeof name, "F%07d.TXT", reverse ? count - k : k);
        record.name = name;
        records.push_back(record);
    }
    return records;
}

std::vector<store::VolRecord> DisksOfOneBin(int count, bool reverse) {
    std::vector<store::VolRecord> records;
    for (int k = 0; k < count; ++k) {
        store::VolRecord record;
        record.identifier = k;
        record.position = k * std::int32_t(store::VolRecord::Length);
        char name[24];
        std::snprintf(name, sizeof name, "Disk %07d", reverse ? count - k : k);
        record.name = name;
        records.push_back(record);
    }
    return records;
}

int RunsFor(int count) { return count >= 100000 ? 1 : 3; }

void FileListOrder(const store_test::TemporaryStartDirectory& start, int count) {
    double times[2] = {};
    for (bool reverse : {false, true}) {
        store::CloseDataFiles();
        bench::WriteDataFile(start.HostPath("DWFILES.DAT"), FilesOfOneDisk(count, reverse));
        OpenCatalogue();
        std::unique_ptr<disk::DiskNode> disk = disk::DiskNode::Load(store::VolRecord{});
        times[reverse] = bench::MedianMilliseconds(RunsFor(count), [&] {
            disk->ReleaseFiles();
            disk->CreateChildList();
            disk->LoadChildren();
        });
    }
    bench::Report("A disk's file list, " + std::to_string(count) + " files in reverse order", times[1],
                  "in order", times[0], 2);
}

void BinChildrenOrder(const store_test::TemporaryStartDirectory& start, int count) {
    double times[2] = {};
    for (bool reverse : {false, true}) {
        store::CloseDataFiles();
        bench::WriteDataFile(start.HostPath("DWVOL.DAT"), DisksOfOneBin(count, reverse));
        OpenCatalogue();
        std::unique_ptr<tree::BinNode> bin;
        times[reverse] = bench::MedianMilliseconds(
            RunsFor(count), [&] { bin->LoadChildren(); },
            [&] {
                bin.reset();
                bin = tree::BinNode::Load(store::BinRecord{});
                bin->CreateChildList();
            });
        bin.reset();
    }
    bench::Report("A bin's children, " + std::to_string(count) + " disks in reverse order", times[1], "in order",
                  times[0], 2);
}

constexpr const char* ListScript = R"(
BENCHDLG DIALOG 10, 10, 200, 120
STYLE POPUP | CAPTION
CAPTION "Bench"
BEGIN
  LISTBOX 181, 4, 4, 190, 110, SORT | EXTENDEDSEL | NOTIFY
END
)";

void ListBoxOrder(int count) {
    double times[3] = {};
    for (int order : {0, 1, 2}) {
        std::vector<std::string> names;
        for (int k = 0; k < count; ++k) {
            char name[24];
            // In order, in reverse order, and scattered (a fixed permutation).
            const int number = order == 0 ? k : order == 1 ? count - k : int(std::int64_t(k) * 7919 % count);
            std::snprintf(name, sizeof name, "Disk %07d", number);
            names.push_back(name);
        }
        std::unique_ptr<win::Dialog> dialog;
        times[order] = bench::MedianMilliseconds(
            3,
            [&] {
                win::ListBox& list = dialog->List(181);
                for (const std::string& name : names) list.AddString(name, 1);
            },
            [&] {
                dialog = std::make_unique<win::Dialog>(nullptr, "BENCHDLG");
                dialog->Create();
            });
    }
    bench::Report("A sorted list box, " + std::to_string(count) + " lines in reverse order", times[1], "in order",
                  times[0], 2);
    bench::Report("A sorted list box, " + std::to_string(count) + " lines scattered", times[2], "in order", times[0]);
}

void DeleteLibrary(const store_test::TemporaryStartDirectory& start) {
    bench::CatalogueShape shape{.libraries = 2, .boxesPerLibrary = 1, .binsPerBox = 1, .disksPerBin = 100,
                                .filesPerDisk = 1000, .mailedEvery = 0, .correspondents = 0};
    const double deletion = bench::MedianMilliseconds(
        3, [] { tree::DeleteDescendantRecords(store::Level::Library, 0); },
        [&] { Generate(start, shape); });
    store::CloseDataFiles();
    const double cat = bench::CatMilliseconds(start.HostPath("DWFILES.DAT").string());
    bench::Report("Deleting a library of 100,000 of 200,000 file records", deletion, "cat DWFILES.DAT", cat, 2);
}

// A backup of the generated catalogue (1,000,000 file records) against `cp`
// of the same files into a folder of their own.
void Backup(const store_test::TemporaryStartDirectory& start) {
    if (!Generate(start, bench::CatalogueShape{})) return;
    const double backup = bench::MedianMilliseconds(5, [] {
        store::CatalogueCopy copy(store::CopyDirection::Backup);
        if (!copy.Start()) return;
        copy.CopyAll();
        copy.Finish();
    });
    const std::filesystem::path folder = start.ScratchFolder() / "cp";
    std::vector<std::string> copy{"cp"};
    std::vector<std::string> commit{"sync"};
    for (const store::CopiedFile& file : store::CopyList()) {
        if (!std::filesystem::exists(start.HostPath(file.liveName))) continue;
        copy.push_back(start.HostPath(file.liveName));
        commit.push_back((folder / file.liveName).string());
    }
    copy.push_back(folder.string());
    const auto emptyFolder = [&folder] {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
    };
    const double cp = bench::ProgramMilliseconds(copy, 5, emptyFolder);
    // The backup puts its copies on the medium before renaming them.
    const auto copyAndCommit = [&] {
        bench::RunProgram(copy);
        bench::RunProgram(commit);
    };
    const double committed = bench::MedianMilliseconds(5, copyAndCommit, emptyFolder);
    // The backup also replaces a previous generation that is on the medium,
    // and freeing its space takes time of its own; so does `cp` writing over
    // committed copies of its own.
    emptyFolder();
    copyAndCommit();
    const double replaced = bench::MedianMilliseconds(5, copyAndCommit);
    std::filesystem::remove_all(folder);
    bench::Report("Backup of 1,000,000 file records", backup, "cp of the same files", cp, 1.05);
    bench::Report("Backup of 1,000,000 file records", backup, "cp, then sync of the copies", committed, 1.05);
    bench::Report("Backup of 1,000,000 file records", backup, "cp over committed copies, then sync", replaced, 1.05);
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool deletionAlone = argc > 1 && std::strcmp(argv[1], "--deletion") == 0;
    const bool backupAlone = argc > 1 && std::strcmp(argv[1], "--backup") == 0;
    const auto error = win::Resources::Instance().AddScript(ListScript, "bench.rc");
    if (error) {
        std::fprintf(stderr, "%s\n", error->Describe().c_str());
        return 1;
    }
    disk::InstallDiskNodes();
    diskview::InstallViewNotices();
    store_test::TemporaryStartDirectory start;
    if (deletionAlone || backupAlone) {
        if (deletionAlone) DeleteLibrary(start);
        if (backupAlone) Backup(start);
        store::CloseDataFiles();
        return 0;
    }
    ViewDiskOpen(start);
    for (int count : {1000, 10000, 100000}) {
        if (quick && count > 10000) continue;
        FileListOrder(start, count);
        BinChildrenOrder(start, count);
    }
    for (int count : {1000, 10000, 30000}) ListBoxOrder(count);
    if (!quick) DeleteLibrary(start);
    Backup(start);
    store::CloseDataFiles();
    return 0;
}
