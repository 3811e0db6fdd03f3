#pragma once
// Where the labels of one page go, in the printer's device units, from the
// stock, the printer's resolution, its font and its page height.
//
// L = font height + external + internal leading; S = (H - 5 L) div 7
// (negative when five lines are taller than the label); the lines stand
// L + S apart, or the font's height and leading apart where L + S would
// run them into each other or the fifth below the label. Rows per page:
// as many as fit below the first row's top (one across, each label H + v
// below the last; several across, H). Two across: columns at m + 10 and
// m + W + g; three across: column k at m + (k - 1)(W + g); a page of
// several across also ends at the stock's row limit. A line's text has
// TW = W - 2 m, or less in a column that ends past the page.

#include <optional>

#include "platform/win/text_metrics.h"
#include "print/mail_label_stock.h"

namespace print {

struct MailLabelLayout {
    int labelHeight = 0;   // H
    int labelWidth = 0;    // W
    int firstRowY = 0;
    int sideMargin = 0;    // m
    int columnGap = 0;     // g
    int rowGap = 0;        // v
    int rowsPerPage = 0;
    int rowLimit = 0;      // several across only; 0 for none
    int lineHeight = 0;    // L
    int lineSpacing = 0;   // S
    int linePitch = 0;     // from one line's top to the next's
    int textWidth = 0;     // TW = W - 2 m
    int pageWidth = 0;     // 0: as wide as the labels need
    int across = 1;

    // The x of column 1 ... across.
    int ColumnX(int column) const;
    // The room of a line's text in that column.
    int TextWidthAt(int column) const;
    // The y of a label's line 1 ... 5 when the label starts at `top`.
    int LineY(int top, int line) const { return top + (line - 1) * linePitch; }
};

// True when a label `labelHeight` tall holds five lines of the font, its
// height and leading apart.
bool FiveLinesFit(int labelHeight, const win::TextMetrics& metrics);

// Nothing when no page can be laid out: an unknown stock, a resolution or a
// page too small for one label row, a font too tall for five lines.
std::optional<MailLabelLayout> LayOutMailLabels(const MailLabelStock* stock, int across, int pixelsPerInchX,
                                                int pixelsPerInchY, const win::TextMetrics& metrics,
                                                int pageHeight, int pageWidth = 0);

}  // namespace print
