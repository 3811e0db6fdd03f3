// The lines of a mail label and the measures of each stock at 300 dots per
// inch.

#include <gtest/gtest.h>

#include "print/mail_label_format.h"
#include "print/mail_label_layout.h"

namespace print {
namespace {

store::CorRecord Plain() {
    store::CorRecord c;
    c.firstName = "John";
    c.lastName = "Smith";
    c.company = "Acme";
    c.street = "Main St";
    c.city = "Springfield";
    c.state = "IL";
    c.zip = "62701";
    return c;
}

TEST(MailLabelFormat, TheLinesOfEachFormatAndField) {
    store::CorRecord full = Plain();
    full.salutation = "Dr.";
    full.middleName = "Q";
    full.title = "PhD";
    full.address = "12";
    full.unit = "4B";
    full.country = "USA";
    store::CorRecord blankState = Plain();
    blankState.state = " ";
    store::CorRecord noState = Plain();
    noState.state = "";
    noState.zip = "";
    struct Case {
        store::CorRecord record;
        std::int16_t format;
        bool countryLine;
        MailLabelLines lines;
    };
    const Case cases[] = {
        {Plain(), -1, false, {"", "", "Main St", "Springfield,IL 62701", ""}},
        {Plain(), 111, false, {"Acme", "John Smith", "Main St", "Springfield,IL 62701", ""}},
        {Plain(), 112, false, {"John Smith", "Acme", "Main St", "Springfield,IL 62701", ""}},
        {Plain(), 113, false, {"", "Acme", "Main St", "Springfield,IL 62701", ""}},
        {full, 114, true, {"", "Dr. John Q Smith,PhD", "12 Main St,4B", "Springfield,IL 62701", "USA"}},
        {full, 114, false, {"", "Dr. John Q Smith,PhD", "12 Main St,4B", "Springfield,IL 62701", ""}},
        {blankState, 114, false, {"", "John Smith", "Main St", "Springfield 62701", ""}},
        {noState, 114, true, {"", "John Smith", "Main St", "Springfield,", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMailLabel(c.record, c.format, c.countryLine), c.lines) << "format " << c.format;
}

TEST(MailLabelFormat, EveryLineWiderThanTheTextIsFlagged) {
    const MailLabelLines lines = {"aaaa", "", "aaaaa", "aaa", "aaaaaa"};
    const auto width = [](std::string_view text) { return int(text.size()) * 10; };
    EXPECT_EQ(TooWideLines(lines, width, 40), 4 | 16);
    EXPECT_EQ(TooWideLines(lines, width, 60), 0);
}

TEST(MailLabelLayout, EachStockAt300DotsPerInch) {
    win::TextMetrics font;
    font.height = 50;
    font.internalLeading = 8;
    font.externalLeading = 2;
    struct Expected {
        std::int16_t stock;
        int height, width, firstRowY, sideMargin, columnGap, rowGap, rowLimit, rowsPerPage;
    };
    const Expected table[] = {
        {101, 281, 1050, 0, 0, 0, 19, 0, 10},  {121, 581, 1200, 0, 0, 0, 19, 0, 5},
        {116, 300, 788, 150, 45, 38, 0, 10, 10}, {117, 300, 1200, 150, 38, 56, 0, 10, 10},
        {120, 400, 1200, 244, 38, 56, 0, 7, 7},
    };
    for (const Expected& e : table) {
        const auto layout = LayOutMailLabels(FindMailLabelStock(e.stock), 1, 300, 300, font, 3150);
        ASSERT_TRUE(layout) << e.stock;
        EXPECT_EQ(layout->labelHeight, e.height) << e.stock;
        EXPECT_EQ(layout->labelWidth, e.width) << e.stock;
        EXPECT_EQ(layout->firstRowY, e.firstRowY) << e.stock;
        EXPECT_EQ(layout->sideMargin, e.sideMargin) << e.stock;
        EXPECT_EQ(layout->columnGap, e.columnGap) << e.stock;
        EXPECT_EQ(layout->rowGap, e.rowGap) << e.stock;
        EXPECT_EQ(layout->rowLimit, e.rowLimit) << e.stock;
        EXPECT_EQ(layout->rowsPerPage, e.rowsPerPage) << e.stock;
        EXPECT_EQ(layout->lineHeight, 60);
        EXPECT_EQ(layout->textWidth, e.width - 2 * e.sideMargin);
    }
    // The lines stand L + S apart while that keeps them apart and the fifth
    // on the label; else the font's height and leading apart; a font too
    // tall for five lines gets no layout (the printout makes it smaller).
    struct Pitch {
        std::int16_t stock;
        int height;
        int pitch;  // 0: no layout
    };
    for (const Pitch p : {Pitch{116, 50, 60}, Pitch{101, 50, 52}, Pitch{116, 56, 58}, Pitch{101, 56, 0},
                          Pitch{121, 60, 103}}) {
        font.height = p.height;
        const auto layout = LayOutMailLabels(FindMailLabelStock(p.stock), 1, 300, 300, font, 3150);
        ASSERT_EQ(layout.has_value(), p.pitch != 0) << p.stock << " " << p.height;
        if (layout) {
            EXPECT_EQ(layout->linePitch, p.pitch) << p.stock << " " << p.height;
        }
    }
}

// Columns that end past the page's printable width give their lines the
// room up to the page's edge only.
TEST(MailLabelLayout, AColumnPastThePageEdgeHasTheRoomUpToIt) {
    win::TextMetrics font;
    font.height = 50;
    const auto two = LayOutMailLabels(FindMailLabelStock(117), 2, 300, 300, font, 3150, 2400);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->TextWidthAt(1), 1124);
    EXPECT_EQ(two->TextWidthAt(2), 2400 - 1294);
    const auto three = LayOutMailLabels(FindMailLabelStock(116), 3, 300, 300, font, 3150, 2330);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->TextWidthAt(3), 2330 - 1697);
    EXPECT_FALSE(LayOutMailLabels(FindMailLabelStock(116), 3, 300, 300, font, 3150, 1600));
}

TEST(MailLabelLayout, NoLayoutWithoutAKnownStockOrRoomForOneRow) {
    const win::TextMetrics font{};
    EXPECT_FALSE(LayOutMailLabels(FindMailLabelStock(-1), 1, 300, 300, font, 3150));
    EXPECT_FALSE(LayOutMailLabels(FindMailLabelStock(116), 3, 0, 0, font, 3150));
    EXPECT_FALSE(LayOutMailLabels(FindMailLabelStock(116), 3, 300, 300, font, 299));
    EXPECT_EQ(LabelsAcross(106), 1);
    EXPECT_EQ(LabelsAcross(107), 2);
    EXPECT_EQ(LabelsAcross(108), 3);
    EXPECT_EQ(LabelsAcross(0), 1);
}

}  // namespace
}  // namespace print
