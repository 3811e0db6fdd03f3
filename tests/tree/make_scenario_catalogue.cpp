// Writes the tree scenarios' catalogue files into a folder:
//   dw_make_scenario_catalogue tests/scenarios/tree/catalogue

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "catalogue_builder.h"
#include "scenario_catalogue.h"
#include "store/data_files.h"
#include "temporary_start_directory.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output-folder\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output = argv[1];
    store_test::TemporaryStartDirectory start;
    store_test::TemporaryStartDirectory::ResetStore();
    for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                 store::DataFile::Volume, store::DataFile::Files})
        store::OpenDataFile(file);
    tree_test::CatalogueBuilder catalogue;
    tree_test::BuildScenarioCatalogue(catalogue);
    store::CloseDataFiles();
    store::CloseDataFile(store::DataFile::Tickler);
    std::filesystem::create_directories(output);
    for (const char* name : tree_test::ScenarioCatalogueFiles())
        std::filesystem::copy_file(start.HostPath(name), output / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return 0;
}
