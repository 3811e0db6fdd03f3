#pragma once
// One fuzzing step for the FAT driver: the bytes are taken as a medium,
// mounted, walked, read and written. Whatever the bytes, the driver must
// answer with DOS errors; a crash, a hang or a sanitizer report is a fault.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace dw::fuzz {

// Always returns 0 (libFuzzer's "input handled").
int FuzzFatImage(const std::uint8_t* data, std::size_t size);

// The same on a medium the caller hands over (and may reuse afterwards);
// the writes of the step land in it.
int FuzzFatMedium(const std::shared_ptr<std::vector<std::uint8_t>>& medium);

}  // namespace dw::fuzz
