// A walk of the whole tree of a full 1.44M floppy, as a disk scan makes it:
// every directory searched with every entry, every entry's attributes asked,
// then the free space. Measured on the image file and on the same bytes in
// memory, so that the driver's own cost shows apart from the host's I/O.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/host_medium.h"
#include "platform/fat/memory_block_device.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace {

// Six directories of twenty files with a nested one each, and a filler that
// leaves fewer than 300 clusters free.
class FullFloppy {
public:
    FullFloppy() : image_(temp_.File("full.img"))
    {
        ready_ = dw::test::MakeFloppyImage(image_, dw::test::FloppyFormatNamed("1.44M"), "FULLDISK");
        dw::test::MtoolsImage tools(image_);
        for (int d = 0; ready_ && d < 6; ++d) {
            const std::string directory = "\\DIR" + std::to_string(d);
            ready_ = tools.MakeDirectory(directory) && tools.MakeDirectory(directory + "\\NESTED") &&
                     tools.WriteFile(directory + "\\NESTED\\DEEP.TXT", dw::test::PatternContent(3000, d));
            for (int f = 0; ready_ && f < 20; ++f)
                ready_ = tools.WriteFile(directory + "\\F" + std::to_string(f) + ".DAT",
                                         dw::test::PatternContent(8000, f));
        }
        ready_ = ready_ && tools.WriteFile("\\FILLER.BIN", dw::test::PatternContent(400000, 77));
    }

    bool Ready() const { return ready_; }
    const std::string& Image() const { return image_; }

private:
    dw::test::TempDirectory temp_;
    std::string image_;
    bool ready_ = false;
};

const FullFloppy& TheFullFloppy()
{
    static const FullFloppy floppy;
    return floppy;
}

void Walk(benchmark::State& state, dos::DriveBackend& drive)
{
    std::size_t entries = 0;
    for (auto _ : state) {
        std::vector<dw::test::FoundItem> items;
        if (dw::test::WalkTree(drive, items) != dos::error::None) {
            state.SkipWithError("the walk failed");
            return;
        }
        for (const dw::test::FoundItem& item : items) {
            std::uint8_t attributes = 0;
            drive.GetAttributes(item.path, attributes);
        }
        dos::DiskSpace space;
        drive.GetDiskSpace(space);
        entries += items.size();
        benchmark::DoNotOptimize(space);
    }
    state.counters["entries"] = benchmark::Counter(double(entries), benchmark::Counter::kIsRate);
}

void BM_WalkFullFloppyImageFile(benchmark::State& state)
{
    if (!TheFullFloppy().Ready()) {
        state.SkipWithError("mkfs.fat or mtools failed");
        return;
    }
    fat::FatDrive drive(std::make_unique<fat::HostMediumSource>(TheFullFloppy().Image()));
    Walk(state, drive);
}
BENCHMARK(BM_WalkFullFloppyImageFile)->Unit(benchmark::kMillisecond);

void BM_WalkFullFloppyInMemory(benchmark::State& state)
{
    if (!TheFullFloppy().Ready()) {
        state.SkipWithError("mkfs.fat or mtools failed");
        return;
    }
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(dw::test::ReadHostBytes(TheFullFloppy().Image()));
    fat::FatDrive drive(std::make_unique<fat::MemoryMediumSource>(bytes));
    Walk(state, drive);
}
BENCHMARK(BM_WalkFullFloppyInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
