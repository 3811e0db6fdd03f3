// The committed catalogue of the View Disk scenarios is what the builder
// writes today (run dw_make_diskview_catalogue to renew it).

#include <gtest/gtest.h>

#include "scenario_catalogue.h"
#include "tests/support/committed_catalogue.h"

namespace diskview_test {
namespace {

TEST(ScenarioCatalogue, CommittedFilesAreCurrent) {
    dw::test::ExpectCommittedCatalogueIsCurrent(WriteScenarioCatalogue, ScenarioCatalogueFiles, DW_SCENARIO_CATALOGUE,
                                                "dw_make_diskview_catalogue");
}

}  // namespace
}  // namespace diskview_test
