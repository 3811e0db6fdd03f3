#pragma once
// The common head of the four repository records (library, box, bin, disk):
// bytes 2 to 84 of each, after the type id.

#include <cstdint>
#include <string>

#include "store/byte_fields.h"
#include "store/record_codes.h"

namespace store {

struct RepositoryHead {
    static constexpr std::size_t NameWidth = 21;     // at most 20 characters
    static constexpr std::size_t CommentWidth = 51;  // at most 50 characters
    static constexpr std::size_t End = 85;           // first byte after the head

    std::int32_t identifier = 0;
    std::uint8_t level = 0;
    RecordStatus status = RecordStatus::Active;
    std::int32_t position = 0;
    std::string name;
    std::string comment;
    std::uint8_t colour = colour::Black;

    void EncodeHead(Bytes bytes) const;
    void DecodeHead(ConstBytes bytes);

    friend bool operator==(const RepositoryHead&, const RepositoryHead&) = default;
};

}  // namespace store
