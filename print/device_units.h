#pragma once
// Label and listing measures given in inches, in the printer's device units,
// and the line height every printout uses.

#include <cmath>

#include "platform/win/text_metrics.h"

namespace print {

// inches × dots per inch, rounded to the nearest unit, halves away from zero
// (a 2.625-inch label at 300 dpi is 788 units wide).
inline int InchesToDots(double inches, int dotsPerInch) {
    return static_cast<int>(std::lround(inches * dotsPerInch));
}

// height + external leading + internal leading of the printer's font: the
// era's line height. The height already holds the internal leading, so
// these lines stand further apart than they need to.
inline int PrintLineHeight(const win::TextMetrics& metrics) {
    return metrics.height + metrics.externalLeading + metrics.internalLeading;
}

// The least distance between two lines' tops that keeps them apart: the
// font's height and the leading it asks for between lines.
inline int LeastLinePitch(const win::TextMetrics& metrics) { return metrics.height + metrics.externalLeading; }

// How many lines of the font, `pitch` apart, fit into `room` units from the
// first line's top (the last line's letters inside too).
inline int LinesThatFit(int room, int pitch, const win::TextMetrics& metrics) {
    if (pitch <= 0 || room < metrics.height) return 0;
    return 1 + (room - metrics.height) / pitch;
}

}  // namespace print
