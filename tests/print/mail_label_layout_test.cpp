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
        {101, 281, 1050, 0, 0, 0, 19, 0, 11},  {121, 581, 1200, 0, 0, 0, 19, 0, 5},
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
    // Five lines taller than the label: the spacing goes negative.
    font.height = 60;
    EXPECT_EQ(LayOutMailLabels(FindMailLabelStock(101), 1, 300, 300, font, 3150)->lineSpacing, (281 - 350) / 7);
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
