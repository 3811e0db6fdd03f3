#pragma once
// Copies one file to another the way a program uses the LZ copy service:
// open the source for reading, create the target, copy, close both.

#include <cstdint>
#include <string>

namespace lz::testing {

// LZOpenFile's error when either file cannot be opened, else CopyLZFile's result.
std::int32_t CopyThroughService(const std::string& from, const std::string& to);

}  // namespace lz::testing
