// The two passes over the whole catalogue that a run makes besides its
// readers: the damage check of every catalogue file at start-up
// (damaged_files.h), and the census of identifier_census.h, which reads
// DWBOX.DAT, DWBIN.DAT, DWVOL.DAT and all of DWFILES.DAT once, the first
// time a new library, box, bin or disk is made. Measured on the generator's
// default catalogue (10,000 disks of 100 files: 1,000,000 file records,
// 164 MB), through the DOS layer as the program reads it; the census is
// also reported against `cat` of the four files it reads.
//
// Run by hand: build/bench/dw_catalogue_passes_bench [--libraries N]
// (--libraries 100 makes 10,000,000 file records, 1.64 GB) [benchmark flags]

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/bench_report.h"
#include "bench/catalogue_generator.h"
#include "store/damaged_files.h"
#include "store/data_files.h"
#include "store/identifier_census.h"
#include "store/record_codes.h"
#include "temporary_start_directory.h"

namespace {

// Made in main, and gone before the DOS layer's process-wide tables are.
struct BigCatalogue {
    explicit BigCatalogue(const bench::CatalogueShape& shape) {
        bench::CatalogueSummary summary;
        std::string error;
        ready = bench::GenerateCatalogue(start.HostFolder(), shape, summary, error);
        files = summary.files;
    }
    store_test::TemporaryStartDirectory start;
    bool ready = false;
    std::int64_t files = 0;
};

BigCatalogue* TheCatalogue = nullptr;

void TakeCensusOfAllFileRecords(benchmark::State& state) {
    if (!TheCatalogue->ready) {
        state.SkipWithError("the catalogue could not be generated");
        return;
    }
    std::int64_t highest = -1;
    for (auto _ : state) {
        store::ForgetIdentifierCensus();
        highest = store::HighestIdentifierNamedBelow(store::IdKind::Disk);
    }
    state.counters["file_records"] = double(TheCatalogue->files);
    state.counters["highest_disk"] = double(highest);
}
BENCHMARK(TakeCensusOfAllFileRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

void CheckTheCatalogueFilesAtStartUp(benchmark::State& state) {
    if (!TheCatalogue->ready) {
        state.SkipWithError("the catalogue could not be generated");
        return;
    }
    std::size_t damaged = 0;
    for (auto _ : state) damaged = store::SetAsideDamagedRecords().size();
    state.counters["file_records"] = double(TheCatalogue->files);
    state.counters["damaged_files"] = double(damaged);
}
BENCHMARK(CheckTheCatalogueFilesAtStartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReportCensusAgainstCat() {
    const double census = bench::MedianMilliseconds(7, [] {
        store::ForgetIdentifierCensus();
        benchmark::DoNotOptimize(store::HighestIdentifierNamedBelow(store::IdKind::Disk));
    });
    const store_test::TemporaryStartDirectory& start = TheCatalogue->start;
    const double cat = bench::CatMilliseconds({start.HostPath("DWBOX.DAT").string(), start.HostPath("DWBIN.DAT").string(),
                                               start.HostPath("DWVOL.DAT").string(),
                                               start.HostPath("DWFILES.DAT").string()},
                                              7);
    bench::Report("Identifier census, " + std::to_string(TheCatalogue->files) + " file records", census,
                  "cat of the four files", cat, 1.5);
}

// Takes "--libraries N" out of the arguments.
bool TakeLibraries(int& argc, char** argv, bench::CatalogueShape& shape) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--libraries") != 0) continue;
        if (i + 1 >= argc) return false;
        const std::string_view text = argv[i + 1];
        const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), shape.libraries);
        if (error != std::errc() || rest != text.data() + text.size() || shape.libraries < 1) return false;
        for (int k = i + 2; k <= argc; ++k) argv[k - 2] = argv[k];
        argc -= 2;
        return true;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bench::CatalogueShape shape;
    if (!TakeLibraries(argc, argv, shape)) {
        std::fputs("usage: dw_catalogue_passes_bench [--libraries N] [benchmark flags]\n", stderr);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    {
        BigCatalogue catalogue(shape);
        TheCatalogue = &catalogue;
        for (const store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                           store::DataFile::Volume, store::DataFile::Files})
            store::OpenDataFile(file);
        benchmark::RunSpecifiedBenchmarks();
        if (catalogue.ready) ReportCensusAgainstCat();
        store::CloseDataFiles();
        TheCatalogue = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
