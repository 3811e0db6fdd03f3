// libFuzzer entry for the FAT driver (built with -DDW_FUZZ=ON and clang).

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fat_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return dw::fuzz::FuzzFatImage(data, size);
}
