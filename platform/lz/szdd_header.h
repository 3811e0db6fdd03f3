#pragma once
// The 14-byte header of an SZDD compressed file:
//   offset 0  8 bytes  signature "SZDD" 88 F0 27 33
//   offset 8  1 byte   method, 'A' (LZSS) is the only one
//   offset 9  1 byte   the last character of the original name, or 0
//   offset 10 4 bytes  length of the expanded data, little-endian

#include <cstddef>
#include <cstdint>

namespace lz {

inline constexpr std::size_t SzddHeaderSize = 14;

enum class SzddKind { NotSzdd, Szdd, UnknownMethod };

struct SzddHeader {
    SzddKind kind = SzddKind::NotSzdd;
    std::uint32_t expandedLength = 0;
};

// Reads the header from the first `size` bytes of a file.
SzddHeader ParseSzddHeader(const unsigned char* bytes, std::size_t size);

}  // namespace lz
