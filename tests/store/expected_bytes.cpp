#include "expected_bytes.h"

#include <algorithm>

namespace store_test {

void ExpectedBytes::Claim(std::size_t offset, std::size_t width) {
    for (std::size_t i = offset; i < offset + width; ++i) {
        if (i >= claimed_.size() || claimed_[i]) {
            overlapped_ = true;
            continue;
        }
        claimed_[i] = true;
    }
}

ExpectedBytes& ExpectedBytes::Put(std::size_t offset, std::size_t width, std::uint32_t value) {
    Claim(offset, width);
    for (std::size_t i = 0; i < width && offset + i < bytes_.size(); ++i) {
        bytes_[offset + i] = std::uint8_t(value >> (8 * i));
    }
    return *this;
}

ExpectedBytes& ExpectedBytes::Text(std::size_t offset, std::size_t width, std::string_view text) {
    Claim(offset, width);
    for (std::size_t i = 0; i < text.size() && i < width && offset + i < bytes_.size(); ++i) {
        bytes_[offset + i] = std::uint8_t(text[i]);
    }
    return *this;
}

ExpectedBytes& ExpectedBytes::Raw(std::size_t offset, const std::vector<std::uint8_t>& raw) {
    Claim(offset, raw.size());
    for (std::size_t i = 0; i < raw.size() && offset + i < bytes_.size(); ++i) bytes_[offset + i] = raw[i];
    return *this;
}

bool ExpectedBytes::Complete() const {
    return !overlapped_ && std::all_of(claimed_.begin(), claimed_.end(), [](bool claimed) { return claimed; });
}

}  // namespace store_test
