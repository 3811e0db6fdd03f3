#pragma once
// Where the disk labels of one stock go on the page, in device units, from
// the printer's resolution and the metrics of its font:
//
//   size  stock                     H       W       T       U      C1      M
//   101   1.25x4.75 one across    1.25y   4.75x   0.18y    -       0       0
//   110   2.75x2.75 one across    2.75y   2.75x   0.18y    0     0.375x    0
//   102   1.5x4.0   two across     1.5y    4.0x     0     1.0y   0.1875x 0.15625x
//   125   2.75x2.75 three across  2.75y   2.75x     0     0.5y   0.125x   0.1x
//
// Lines per label N: H div L on the one-across stocks, H div (L + descent) on
// the others; line pitch P: (H div N) - 4, or (H - 3 L) div 7 (two across),
// (H - 3 L) div 14 (three across). Where those lines would run into each
// other (a pitch below the font's height) or below the label's edge, the
// label takes as many lines as fit between its first line and its lower
// edge, the font's height and leading apart. A line's text keeps inside
// the label and inside the page: its room is W, or less in the column
// that ends past the page's printable width. K is how many "X" fit in
// that room.

#include <functional>
#include <string_view>

#include "platform/print/printer_context.h"
#include "platform/win/text_metrics.h"

namespace print {

inline constexpr int MaxCharactersPerLine = 1000;
inline constexpr int MaxNoteLength = 1000;

struct DiskLabelLayout {
    int height = 0;        // H
    int width = 0;         // W
    int topMargin = 0;     // T
    int pageTop = 0;       // U
    int firstColumn = 0;   // C1
    int sideMargin = 0;    // M
    int lineHeight = 0;    // L
    int linesPerLabel = 0; // N
    int linePitch = 0;     // P
    int firstY = 0;        // T for the one-across stocks, U for the others
    int charactersPerLine = 0;  // K
    int noteCapacity = 0;       // min(1000, K × N)
    int twoAcrossRowPitch = 0;   // 1.5 inches
    int threeAcrossRowPitch = 0; // 0.25 + 2.75 inches
    // How many labels stand across the stock: 106 one, 107 two, 108 three,
    // as the set-up stores it beside the size.
    int across = 106;
    int textWidth = 0;     // the room of a line's text: W, or less where the page ends
};

using TextWidthOf = std::function<int(std::string_view)>;

// The layout of a label size (101, 110, 102 or 125) on a page `pageWidth`
// units wide (0: as wide as the labels need); false when the size is none
// of them, or the printer's font leaves no line on the label.
bool MakeDiskLabelLayout(int labelSize, printing::Resolution dpi, const win::TextMetrics& metrics,
                         const TextWidthOf& textWidth, DiskLabelLayout& layout, int pageWidth = 0);

// The longest run of `character` narrower than `limit` (at most
// MaxCharactersPerLine characters).
int LongestRunNarrowerThan(char character, int limit, const TextWidthOf& textWidth);

}  // namespace print
