#include "store_fixture.h"

#include "store/data_files.h"

namespace store_test {

void StoreTest::SetUp() {
    start_ = std::make_unique<TemporaryStartDirectory>();
    TemporaryStartDirectory::ResetStore();
    store::SetReporter(&reporter_);
}

void StoreTest::TearDown() {
    store::CloseDataFiles();
    store::SetReporter(nullptr);
    start_.reset();
}

}  // namespace store_test
