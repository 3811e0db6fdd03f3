// The committed catalogue of the tree scenarios is what the builder writes.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "scenario_catalogue.h"
#include "store/data_files.h"
#include "tree_fixture.h"

namespace tree_test {
namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ScenarioCatalogueTest : public TreeTest {};

TEST_F(ScenarioCatalogueTest, TheCommittedFilesAreWhatTheBuilderWrites) {
    BuildScenarioCatalogue(catalogue_);
    store::CloseDataFiles();
    store::CloseDataFile(store::DataFile::Tickler);
    const std::filesystem::path committed = DW_SCENARIO_CATALOGUE;
    for (const char* name : ScenarioCatalogueFiles())
        EXPECT_EQ(ReadFile(committed / name), start_->ReadHostFile(name))
            << name << " differs: rebuild it with dw_make_scenario_catalogue " << committed.string();
}

}  // namespace
}  // namespace tree_test
