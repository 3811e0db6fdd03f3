#pragma once
// The device context of a print job: what a printout asks of the printer and
// draws with. Coordinates and sizes are device units (dots) with the origin
// at the top left corner of the printable area; no font is ever selected, so
// every text is in the printer's default font (in a smaller size only where
// a label could not hold its lines otherwise).

#include <string_view>

#include "platform/win/text_metrics.h"
#include "platform/win/win_types.h"

namespace printing {

// Device units per logical inch, horizontally and vertically.
struct Resolution {
    int x = 0;
    int y = 0;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

class PrinterContext {
public:
    virtual ~PrinterContext() = default;

    virtual Resolution PixelsPerInch() const = 0;
    // The printable area of a page (width and height in device units).
    virtual win::Size PrintableArea() const = 0;
    // The metrics of the printer's default font.
    virtual win::TextMetrics GetTextMetrics() const = 0;
    // The width of a text in that font.
    virtual int TextWidth(std::string_view text) const = 0;
    // Draws a text with its top left corner at `at` on the current page.
    virtual void TextOut(win::Point at, std::string_view text) = 0;
    // Makes the font no taller than lines `pitch` device units apart need
    // (height + external leading at most `pitch`), choosing a smaller size of
    // the default font where the device has one; false when it has none that
    // small. A device of one fixed font only answers whether it fits.
    virtual bool FitFontToPitch(int pitch) {
        const win::TextMetrics metrics = GetTextMetrics();
        return metrics.height + metrics.externalLeading <= pitch;
    }
};

}  // namespace printing
