#pragma once
// Little-endian integers and fixed-size text fields inside a record's bytes.
//
// A text field of width N holds at most N - 1 characters and a terminating
// zero; the bytes after the terminator are written as zeros and ignored on
// reading. Every call checks that the field lies inside the buffer it is
// given; a field outside the buffer is a programming error and is caught by
// an assertion, never by writing outside.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace store {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

void PutUint8(Bytes bytes, std::size_t offset, std::uint8_t value);
void PutUint16(Bytes bytes, std::size_t offset, std::uint16_t value);
void PutInt16(Bytes bytes, std::size_t offset, std::int16_t value);
void PutInt32(Bytes bytes, std::size_t offset, std::int32_t value);
void PutUint32(Bytes bytes, std::size_t offset, std::uint32_t value);
// Writes at most width - 1 characters of `text`, then zeros to the field's end.
void PutText(Bytes bytes, std::size_t offset, std::size_t width, std::string_view text);

std::uint8_t GetUint8(ConstBytes bytes, std::size_t offset);
std::uint16_t GetUint16(ConstBytes bytes, std::size_t offset);
std::int16_t GetInt16(ConstBytes bytes, std::size_t offset);
std::int32_t GetInt32(ConstBytes bytes, std::size_t offset);
std::uint32_t GetUint32(ConstBytes bytes, std::size_t offset);
// The characters before the first zero, at most width - 1 of them even when
// the field holds no terminator.
std::string GetText(ConstBytes bytes, std::size_t offset, std::size_t width);
// Leaves the field as PutText of its own GetText would write it: the bytes
// after the text (the field's last one always among them) become zeros.
void ClearAfterText(Bytes bytes, std::size_t offset, std::size_t width);

}  // namespace store
