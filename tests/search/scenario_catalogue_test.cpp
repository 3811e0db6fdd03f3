// The committed catalogue of the search scenarios is what the builder
// writes today (run dw_make_search_catalogue to renew it).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "search_catalogue.h"
#include "tests/support/temp_directory.h"

namespace search_test {
namespace {

std::vector<char> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ScenarioCatalogue, CommittedFilesAreCurrent) {
    dw::test::TempDirectory scratch;
    ASSERT_TRUE(WriteSearchCatalogue(scratch.Path()));
    for (const char* name : SearchCatalogueFiles) {
        const std::vector<char> fresh = Bytes(std::filesystem::path(scratch.Path()) / name);
        EXPECT_FALSE(fresh.empty()) << name;
        EXPECT_EQ(Bytes(std::filesystem::path(DW_SCENARIO_CATALOGUE) / name), fresh) << name;
    }
}

}  // namespace
}  // namespace search_test
