#pragma once
// Where the labels of one page go, in the printer's device units, from the
// stock, the printer's resolution, its font and its page height.
//
// L = font height + external + internal leading; S = (H - 5 L) div 7
// (negative when five lines are taller than the label); rows per page =
// page height div H. One across: x 0, each label H + v below the last (the
// gap is not counted in the rows, so the last rows can reach past the page
// end). Two across: columns at m + 10 and m + W + g; three across: column k
// at m + (k - 1)(W + g); a page of several across also ends at the stock's
// row limit.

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
    int textWidth = 0;     // TW = W - 2 m
    int across = 1;

    // The x of column 1 ... across.
    int ColumnX(int column) const;
    // The y of a label's line 1 ... 5 when the label starts at `top`.
    int LineY(int top, int line) const { return top + (line - 1) * (lineHeight + lineSpacing); }
};

// Nothing when no page can be laid out: an unknown stock, a resolution or a
// page too small for one label row.
std::optional<MailLabelLayout> LayOutMailLabels(const MailLabelStock* stock, int across, int pixelsPerInchX,
                                                int pixelsPerInchY, const win::TextMetrics& metrics,
                                                int pageHeight);

}  // namespace print
