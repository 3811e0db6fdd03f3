// The two passes over the whole catalogue that a run makes besides its
// readers: the damage check of every catalogue file at start-up
// (damaged_files.h), and the census of identifier_census.h, which reads
// DWBOX.DAT, DWBIN.DAT, DWVOL.DAT and all of DWFILES.DAT once, the first
// time a new library, box, bin or disk is made. Measured on the generator's
// default catalogue (10,000 disks of 100 files: 1,000,000 file records,
// 164 MB), through the DOS layer as the program reads it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/catalogue_generator.h"
#include "store/damaged_files.h"
#include "store/data_files.h"
#include "store/identifier_census.h"
#include "store/record_codes.h"
#include "temporary_start_directory.h"

namespace {

struct BigCatalogue {
    BigCatalogue() {
        bench::CatalogueSummary summary;
        std::string error;
        ready = bench::GenerateCatalogue(start.HostFolder(), bench::CatalogueShape{}, summary, error);
        files = summary.files;
    }
    store_test::TemporaryStartDirectory start;
    bool ready = false;
    std::int64_t files = 0;
};

BigCatalogue& TheCatalogue() {
    static BigCatalogue catalogue;
    return catalogue;
}

void TakeCensusOfAMillionFileRecords(benchmark::State& state) {
    BigCatalogue& catalogue = TheCatalogue();
    if (!catalogue.ready) {
        state.SkipWithError("the catalogue could not be generated");
        return;
    }
    std::int64_t highest = -1;
    for (auto _ : state) {
        store::ForgetIdentifierCensus();
        highest = store::HighestIdentifierNamedBelow(store::IdKind::Disk);
    }
    state.counters["file_records"] = double(catalogue.files);
    state.counters["highest_disk"] = double(highest);
}
BENCHMARK(TakeCensusOfAMillionFileRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

void CheckTheCatalogueFilesAtStartUp(benchmark::State& state) {
    BigCatalogue& catalogue = TheCatalogue();
    if (!catalogue.ready) {
        state.SkipWithError("the catalogue could not be generated");
        return;
    }
    for (const store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                       store::DataFile::Volume, store::DataFile::Files})
        store::OpenDataFile(file);
    std::size_t damaged = 0;
    for (auto _ : state) damaged = store::SetAsideDamagedRecords().size();
    state.counters["file_records"] = double(catalogue.files);
    state.counters["damaged_files"] = double(damaged);
}
BENCHMARK(CheckTheCatalogueFilesAtStartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
