#include "platform/lz/szdd_header.h"

#include <cstring>

namespace lz {

SzddHeader ParseSzddHeader(const unsigned char* bytes, std::size_t size)
{
    static constexpr unsigned char Signature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
    SzddHeader header;
    if (size < SzddHeaderSize || std::memcmp(bytes, Signature, sizeof Signature) != 0)
        return header;
    header.kind = bytes[8] == 'A' ? SzddKind::Szdd : SzddKind::UnknownMethod;
    header.expandedLength = std::uint32_t(bytes[10]) | (std::uint32_t(bytes[11]) << 8) |
                            (std::uint32_t(bytes[12]) << 16) | (std::uint32_t(bytes[13]) << 24);
    return header;
}

}  // namespace lz
