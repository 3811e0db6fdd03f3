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

// height + external leading + internal leading of the printer's font.
inline int PrintLineHeight(const win::TextMetrics& metrics) {
    return metrics.height + metrics.externalLeading + metrics.internalLeading;
}

}  // namespace print
