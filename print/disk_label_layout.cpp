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

namespace {

int Across(int acrossCode) { return acrossCode == 107 ? 2 : acrossCode == 108 ? 3 : 1; }

// The era's lines when they stand apart and inside the label, else as many
// as fit at the font's own pitch.
void KeepLinesApart(const win::TextMetrics& metrics, int labelBottom, DiskLabelLayout& layout) {
    const int room = labelBottom - layout.firstY;
    const int lines = layout.linesPerLabel;
    const bool apart = lines <= 1 || layout.linePitch >= LeastLinePitch(metrics);
    const bool inside = lines >= 1 && layout.firstY + (lines - 1) * layout.linePitch + metrics.height <= labelBottom;
    if (apart && inside) return;
    layout.linePitch = LeastLinePitch(metrics);
    layout.linesPerLabel = LinesThatFit(room, layout.linePitch, metrics);
}

}  // namespace

bool MakeDiskLabelLayout(int labelSize, printing::Resolution dpi, const win::TextMetrics& metrics,
                         const TextWidthOf& textWidth, DiskLabelLayout& layout, int pageWidth) {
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
        // The label is the page's top: its top margin is inside it.
        KeepLinesApart(metrics, layout.height, layout);
    } else {
        const int step = lineHeight + metrics.descent;
        layout.linesPerLabel = step > 0 ? layout.height / step : 0;
        if (layout.linesPerLabel <= 0) return false;
        layout.linePitch = (layout.height - 3 * lineHeight) / (labelSize == 102 ? 7 : 14);
        layout.firstY = layout.pageTop;
        KeepLinesApart(metrics, layout.pageTop + layout.height, layout);
    }
    if (layout.linesPerLabel <= 0) return false;
    layout.textWidth = layout.width;
    const int lastColumnX = layout.firstColumn + (Across(layout.across) - 1) * (layout.width + layout.sideMargin);
    if (pageWidth > 0) layout.textWidth = std::min(layout.width, pageWidth - lastColumnX);
    if (layout.textWidth <= 0) return false;
    layout.charactersPerLine = LongestRunNarrowerThan('X', layout.textWidth, textWidth);
    layout.noteCapacity = std::min(MaxNoteLength, layout.charactersPerLine * layout.linesPerLabel);
    layout.twoAcrossRowPitch = y(1.5);
    layout.threeAcrossRowPitch = y(0.25) + y(2.75);
    return true;
}

}  // namespace print
