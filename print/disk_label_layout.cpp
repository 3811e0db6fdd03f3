#include "print/disk_label_layout.h"

#include <algorithm>
#include <string>

#include "print/device_units.h"

namespace print {

int LongestRunNarrowerThan(char character, int limit, const TextWidthOf& textWidth) {
    std::string run;
    while (static_cast<int>(run.size()) < MaxCharactersPerLine) {
        run += character;
        if (textWidth(run) >= limit) return static_cast<int>(run.size()) - 1;
    }
    return MaxCharactersPerLine;
}

bool MakeDiskLabelLayout(int labelSize, printing::Resolution dpi, const win::TextMetrics& metrics,
                         const TextWidthOf& textWidth, DiskLabelLayout& layout) {
    layout = DiskLabelLayout{};
    const auto x = [&](double inches) { return InchesToDots(inches, dpi.x); };
    const auto y = [&](double inches) { return InchesToDots(inches, dpi.y); };
    const int lineHeight = PrintLineHeight(metrics);
    if (lineHeight <= 0) return false;
    layout.lineHeight = lineHeight;
    bool oneAcross = true;
    switch (labelSize) {
    case 101:
        layout.height = y(1.25);
        layout.width = x(4.75);
        layout.topMargin = y(0.18);
        layout.pageTop = y(0.25);
        break;
    case 110:
        layout.height = y(2.75);
        layout.width = x(2.75);
        layout.topMargin = y(0.18);
        layout.firstColumn = x(0.375);
        break;
    case 102:
        oneAcross = false;
        layout.across = 107;
        layout.height = y(1.5);
        layout.width = x(4.0);
        layout.pageTop = y(1.0);
        layout.firstColumn = x(0.1875);
        layout.sideMargin = x(0.15625);
        break;
    case 125:
        oneAcross = false;
        layout.across = 108;
        layout.height = y(2.75);
        layout.width = x(2.75);
        layout.pageTop = y(0.5);
        layout.firstColumn = x(0.125);
        layout.sideMargin = x(0.1);
        break;
    default: return false;
    }
    if (oneAcross) {
        layout.linesPerLabel = layout.height / lineHeight;
        if (layout.linesPerLabel <= 0) return false;
        layout.linePitch = layout.height / layout.linesPerLabel - 4;
        layout.firstY = layout.topMargin;
    } else {
        const int step = lineHeight + metrics.descent;
        layout.linesPerLabel = step > 0 ? layout.height / step : 0;
        if (layout.linesPerLabel <= 0) return false;
        layout.linePitch = (layout.height - 3 * lineHeight) / (labelSize == 102 ? 7 : 14);
        layout.firstY = layout.pageTop;
    }
    layout.charactersPerLine = LongestRunNarrowerThan('X', layout.width, textWidth);
    layout.noteCapacity = std::min(MaxNoteLength, layout.charactersPerLine * layout.linesPerLabel);
    layout.twoAcrossRowPitch = y(1.5);
    layout.threeAcrossRowPitch = y(0.25) + y(2.75);
    return true;
}

}  // namespace print
