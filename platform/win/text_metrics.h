#pragma once
// The measures of a device context's font, in pixels.

namespace win {

struct TextMetrics {
    int height = 0;            // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
    friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

}  // namespace win
