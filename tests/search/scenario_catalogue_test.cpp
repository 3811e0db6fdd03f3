// The committed catalogue of the search scenarios is what the builder
// writes today (run dw_make_search_catalogue to renew it).

#include <gtest/gtest.h>

#include "search_catalogue.h"
#include "tests/support/committed_catalogue.h"

namespace search_test {
namespace {

TEST(ScenarioCatalogue, CommittedFilesAreCurrent) {
    dw::test::ExpectCommittedCatalogueIsCurrent(WriteSearchCatalogue, SearchCatalogueFiles, DW_SCENARIO_CATALOGUE,
                                                "dw_make_search_catalogue");
}

}  // namespace
}  // namespace search_test
