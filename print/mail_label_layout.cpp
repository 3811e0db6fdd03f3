#include "print/mail_label_layout.h"

#include <algorithm>
#include "print/device_units.h"

namespace print {

const MailLabelStock* FindMailLabelStock(std::int16_t sizeButton) {
    for (const MailLabelStock& stock : MailLabelStocks)
        if (stock.sizeButton == sizeButton) return &stock;
    return nullptr;
}

int LabelsAcross(std::int16_t acrossCode) {
    switch (acrossCode) {
    case 107: return 2;
    case 108: return 3;
    default: return 1;
    }
}

int MailLabelLayout::ColumnX(int column) const {
    switch (across) {
    case 1: return 0;
    case 2: return column == 1 ? sideMargin + 10 : sideMargin + labelWidth + columnGap;
    default: return sideMargin + (column - 1) * (labelWidth + columnGap);
    }
}

int MailLabelLayout::TextWidthAt(int column) const {
    if (pageWidth <= 0) return textWidth;
    return std::min(textWidth, pageWidth - ColumnX(column));
}

bool FiveLinesFit(int labelHeight, const win::TextMetrics& metrics) {
    return LinesThatFit(labelHeight, LeastLinePitch(metrics), metrics) >= 5;
}

std::optional<MailLabelLayout> LayOutMailLabels(const MailLabelStock* stock, int across, int pixelsPerInchX,
                                                int pixelsPerInchY, const win::TextMetrics& metrics,
                                                int pageHeight, int pageWidth) {
    if (!stock || pixelsPerInchX <= 0 || pixelsPerInchY <= 0) return std::nullopt;
    MailLabelLayout layout;
    layout.labelHeight = InchesToDots(stock->height, pixelsPerInchY);
    layout.labelWidth = InchesToDots(stock->width, pixelsPerInchX);
    layout.firstRowY = InchesToDots(stock->firstRowY, pixelsPerInchY);
    layout.sideMargin = InchesToDots(stock->sideMargin, pixelsPerInchX);
    layout.columnGap = InchesToDots(stock->columnGap, pixelsPerInchX);
    layout.rowGap = InchesToDots(stock->rowGap, pixelsPerInchY);
    layout.across = across < 1 ? 1 : across > 3 ? 3 : across;
    if (layout.labelHeight <= 0) return std::nullopt;
    const int room = pageHeight - layout.firstRowY;
    layout.rowsPerPage = layout.across == 1 ? (room + layout.rowGap) / (layout.labelHeight + layout.rowGap)
                                            : room / layout.labelHeight;
    if (layout.rowsPerPage < 1) return std::nullopt;
    layout.rowLimit = stock->rowLimit;
    layout.lineHeight = PrintLineHeight(metrics);
    layout.lineSpacing = (layout.labelHeight - 5 * layout.lineHeight) / 7;
    layout.linePitch = layout.lineHeight + layout.lineSpacing;
    if (layout.linePitch < LeastLinePitch(metrics) ||
        LinesThatFit(layout.labelHeight, layout.linePitch, metrics) < 5) {
        if (!FiveLinesFit(layout.labelHeight, metrics)) return std::nullopt;
        layout.linePitch = LeastLinePitch(metrics);
    }
    layout.textWidth = layout.labelWidth - 2 * layout.sideMargin;
    layout.pageWidth = pageWidth;
    if (layout.TextWidthAt(layout.across) <= 0) return std::nullopt;
    return layout;
}

}  // namespace print
