// The price of writing a record through its in-memory copy (record_copy.h):
// the record is read again and merged before it is written. Measured on a
// DWVOL.DAT of 10,000 disks, each write at another disk's place, against
// writing the same records whole, through the DOS layer as the program
// writes them.

#include <benchmark/benchmark.h>

#include <vector>

#include "store/data_files.h"
#include "store/record_copy.h"
#include "store/repository_writing.h"
#include "temporary_start_directory.h"

namespace {

constexpr int DiskCount = 10000;

struct DiskFile {
    DiskFile() {
        store_test::TemporaryStartDirectory::ResetStore();
        store::OpenDataFile(store::DataFile::Volume);
        for (int k = 0; k < DiskCount; ++k) {
            store::VolRecord disk;
            disk.identifier = k;
            disk.position = k * std::int32_t(store::VolRecord::Length);
            disk.name = "Disk " + std::to_string(k);
            disk.capacity = 1457664;
            disk.freeSpace = 1000000;
            store::WriteRepositoryRecord(disk);
            disks.push_back(disk);
            copies.emplace_back().Take(disk);
        }
    }
    store_test::TemporaryStartDirectory start;
    std::vector<store::VolRecord> disks;
    std::vector<store::RecordCopy<store::VolRecord>> copies;
};

DiskFile& TheFile() {
    static DiskFile file;
    return file;
}

// Every 7th place, so that the writes do not follow the file's order.
int Place(int step) { return int((std::int64_t(step) * 7) % DiskCount); }

void WriteWhole(benchmark::State& state) {
    DiskFile& file = TheFile();
    int step = 0;
    for (auto _ : state) {
        store::VolRecord& disk = file.disks[std::size_t(Place(step++))];
        ++disk.binId;
        store::WriteRepositoryRecord(disk);
    }
}
BENCHMARK(WriteWhole)->Unit(benchmark::kMicrosecond);

void WriteThroughTheCopy(benchmark::State& state) {
    DiskFile& file = TheFile();
    int step = 0;
    for (auto _ : state) {
        const std::size_t place = std::size_t(Place(step++));
        store::VolRecord& disk = file.disks[place];
        ++disk.binId;
        file.copies[place].Write(disk, [](const store::VolRecord& record) {
            return store::WriteRepositoryRecord(record);
        });
    }
}
BENCHMARK(WriteThroughTheCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
