#pragma once
// Reading a small file whole, for files the program writes in one go (the
// journals): one longer than the caller's bound is not read at all, and one
// that cannot be read to its end is not taken.

#include <cstdint>
#include <optional>
#include <string>

namespace store {

// The bytes of the file at the DOS path `path` when it is at most `longest`
// bytes long and reads whole; nothing when it is missing, longer or a read
// fails.
std::optional<std::string> ReadWholeFile(const std::string& path, std::uint32_t longest);

}  // namespace store
