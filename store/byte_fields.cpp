#include "store/byte_fields.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace store {

namespace {

void CheckField([[maybe_unused]] std::size_t size, [[maybe_unused]] std::size_t offset,
                [[maybe_unused]] std::size_t width) {
    assert(offset <= size && width <= size - offset);
}

}  // namespace

void PutUint8(Bytes bytes, std::size_t offset, std::uint8_t value) {
    CheckField(bytes.size(), offset, 1);
    bytes[offset] = value;
}

void PutUint16(Bytes bytes, std::size_t offset, std::uint16_t value) {
    CheckField(bytes.size(), offset, 2);
    bytes[offset] = std::uint8_t(value & 0xFF);
    bytes[offset + 1] = std::uint8_t(value >> 8);
}

void PutInt16(Bytes bytes, std::size_t offset, std::int16_t value) {
    PutUint16(bytes, offset, std::uint16_t(value));
}

void PutUint32(Bytes bytes, std::size_t offset, std::uint32_t value) {
    CheckField(bytes.size(), offset, 4);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = std::uint8_t((value >> (8 * i)) & 0xFF);
    }
}

void PutInt32(Bytes bytes, std::size_t offset, std::int32_t value) {
    PutUint32(bytes, offset, std::uint32_t(value));
}

void PutText(Bytes bytes, std::size_t offset, std::size_t width, std::string_view text) {
    CheckField(bytes.size(), offset, width);
    if (width == 0) return;
    // A zero inside the text ends it, as it would in the buffer.
    text = text.substr(0, std::min(text.find('\0'), width - 1));
    std::fill_n(bytes.begin() + std::ptrdiff_t(offset), width, std::uint8_t(0));
    std::copy(text.begin(), text.end(), bytes.begin() + std::ptrdiff_t(offset));
}

std::uint8_t GetUint8(ConstBytes bytes, std::size_t offset) {
    CheckField(bytes.size(), offset, 1);
    return bytes[offset];
}

std::uint16_t GetUint16(ConstBytes bytes, std::size_t offset) {
    CheckField(bytes.size(), offset, 2);
    return std::uint16_t(bytes[offset] | (bytes[offset + 1] << 8));
}

std::int16_t GetInt16(ConstBytes bytes, std::size_t offset) {
    return std::int16_t(GetUint16(bytes, offset));
}

std::uint32_t GetUint32(ConstBytes bytes, std::size_t offset) {
    CheckField(bytes.size(), offset, 4);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= std::uint32_t(bytes[offset + i]) << (8 * i);
    }
    return value;
}

std::int32_t GetInt32(ConstBytes bytes, std::size_t offset) {
    return std::int32_t(GetUint32(bytes, offset));
}

std::string GetText(ConstBytes bytes, std::size_t offset, std::size_t width) {
    CheckField(bytes.size(), offset, width);
    if (width == 0) return {};
    auto begin = bytes.begin() + std::ptrdiff_t(offset);
    auto limit = begin + std::ptrdiff_t(width - 1);
    auto end = std::find(begin, limit, std::uint8_t(0));
    return std::string(begin, end);
}

void ClearAfterText(Bytes bytes, std::size_t offset, std::size_t width) {
    CheckField(bytes.size(), offset, width);
    if (width == 0) return;
    std::uint8_t* begin = bytes.data() + offset;
    void* zero = std::memchr(begin, 0, width - 1);
    std::uint8_t* end = zero ? static_cast<std::uint8_t*>(zero) : begin + (width - 1);
    std::memset(end, 0, std::size_t(begin + width - end));
}

}  // namespace store
