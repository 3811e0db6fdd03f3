#pragma once
// The five mail-label stocks, by the size button id the settings keep
// (MailLabelSize), with their measures in inches and the number across.
// The "T" stocks (101, 121) are printed one across without page margins, a
// gap below each label; the "L" stocks (116, 117, 120) several across with
// page margins and a limit on rows per page.

#include <cstdint>

namespace print {

struct MailLabelStock {
    std::int16_t sizeButton;  // 101, 121, 116, 117, 120
    std::int16_t acrossCode;  // 106 one, 107 two, 108 three across
    double height;            // H
    double width;             // W
    double firstRowY;
    double sideMargin;        // m
    double columnGap;         // g
    double rowGap;            // v
    int rowLimit;             // rows per page at most; 0 for none
};

inline constexpr MailLabelStock MailLabelStocks[] = {
    {101, 106, 0.938, 3.5, 0, 0, 0, 0.0625, 0},
    {121, 106, 1.938, 4.0, 0, 0, 0, 0.0625, 0},
    {116, 108, 1.0, 2.625, 0.5, 0.15, 0.125, 0, 10},
    {117, 107, 1.0, 4.0, 0.5, 0.125, 0.1875, 0, 10},
    {120, 107, 1.333, 4.0, 0.8125, 0.125, 0.1875, 0, 7},
};

// The stock of a size button id; nullptr for any other value.
const MailLabelStock* FindMailLabelStock(std::int16_t sizeButton);

// Labels across of an across code: 107 two, 108 three, anything else one.
int LabelsAcross(std::int16_t acrossCode);

}  // namespace print
