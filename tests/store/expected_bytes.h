#pragma once
// Builds the bytes a record should have from its table of offsets, one field
// at a time, and checks that the fields cover the record exactly once.

#include <cstdint>
#include <string_view>
#include <vector>

namespace store_test {

class ExpectedBytes {
public:
    explicit ExpectedBytes(std::size_t length) : bytes_(length, 0), claimed_(length, false) {}

    ExpectedBytes& U8(std::size_t offset, std::uint8_t value) { return Put(offset, 1, value); }
    ExpectedBytes& U16(std::size_t offset, std::uint16_t value) { return Put(offset, 2, value); }
    ExpectedBytes& I32(std::size_t offset, std::int32_t value) { return Put(offset, 4, std::uint32_t(value)); }
    ExpectedBytes& U32(std::size_t offset, std::uint32_t value) { return Put(offset, 4, value); }
    // Characters, then zeros to the end of the field.
    ExpectedBytes& Text(std::size_t offset, std::size_t width, std::string_view text);
    // A field filled with given bytes.
    ExpectedBytes& Raw(std::size_t offset, const std::vector<std::uint8_t>& raw);

    // True when every byte belongs to exactly one field and none overlapped.
    bool Complete() const;
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    ExpectedBytes& Put(std::size_t offset, std::size_t width, std::uint32_t value);
    void Claim(std::size_t offset, std::size_t width);

    std::vector<std::uint8_t> bytes_;
    std::vector<bool> claimed_;
    bool overlapped_ = false;
};

}  // namespace store_test
