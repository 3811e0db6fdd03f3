// libFuzzer driver of the store's fuzz entry point (built with -DDW_FUZZ=ON).

#include <cstddef>
#include <cstdint>

#include "store_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static store_test::TemporaryStartDirectory start;
    if (size > 64 * 1024) return 0;
    store_test::ReadStoreFilesFrom(start, data, size);
    return 0;
}
