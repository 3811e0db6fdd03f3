// The disk labels' layout of each stock on the recording printer (300 dpi,
// line height 60, descent 10, 30 units a character).

#include <gtest/gtest.h>

#include "platform/print/recording/recording_printer.h"
#include "print/disk_label_layout.h"

namespace print {
namespace {

int RecorderWidth(std::string_view text) { return static_cast<int>(text.size()) * 30; }

TEST(DiskLabelLayout, EachStockAtThreeHundredDotsPerInch) {
    struct Case {
        int size;
        DiskLabelLayout expected;
    };
    // H, W, T, U, C1, M, L, N, P, first y, K, note capacity, row pitches.
    // 110 keeps the era's 13 lines 59 apart (the last ends at 812 of 825).
    // The others would run lines into each other (102: 38, 125: 46 apart
    // for letters 50 tall) or the last below the label (101: 54 + 5 x 58 +
    // 50 > 375): they take the lines that fit 52 apart.
    const Case cases[] = {
        {101, {375, 1425, 54, 75, 0, 0, 60, 6, 52, 54, 47, 282, 450, 900}},
        {110, {825, 825, 54, 0, 113, 0, 60, 13, 59, 54, 27, 351, 450, 900}},
        {102, {450, 1200, 0, 300, 56, 47, 60, 8, 52, 300, 39, 312, 450, 900}},
        {125, {825, 825, 0, 150, 38, 30, 60, 15, 52, 150, 27, 405, 450, 900}},
    };
    for (const Case& c : cases) {
        DiskLabelLayout layout;
        ASSERT_TRUE(MakeDiskLabelLayout(c.size, {300, 300}, printing::RecordingPrinterDriver::FontMetrics(),
                                        RecorderWidth, layout))
            << c.size;
        const DiskLabelLayout& e = c.expected;
        EXPECT_EQ(layout.height, e.height) << c.size;
        EXPECT_EQ(layout.width, e.width) << c.size;
        EXPECT_EQ(layout.topMargin, e.topMargin) << c.size;
        EXPECT_EQ(layout.pageTop, e.pageTop) << c.size;
        EXPECT_EQ(layout.firstColumn, e.firstColumn) << c.size;
        EXPECT_EQ(layout.sideMargin, e.sideMargin) << c.size;
        EXPECT_EQ(layout.linesPerLabel, e.linesPerLabel) << c.size;
        EXPECT_EQ(layout.linePitch, e.linePitch) << c.size;
        EXPECT_EQ(layout.firstY, e.firstY) << c.size;
        EXPECT_EQ(layout.charactersPerLine, e.charactersPerLine) << c.size;
        EXPECT_EQ(layout.noteCapacity, e.noteCapacity) << c.size;
        EXPECT_EQ(layout.twoAcrossRowPitch, e.twoAcrossRowPitch) << c.size;
        EXPECT_EQ(layout.threeAcrossRowPitch, e.threeAcrossRowPitch) << c.size;
    }
}

// The column that ends past the page's printable width gives every label's
// lines the room up to the page's edge: 125's third column starts at
// 38 + 2 x 855 = 1748.
TEST(DiskLabelLayout, TheLinesKeepInsideThePage) {
    DiskLabelLayout layout;
    const win::TextMetrics font = printing::RecordingPrinterDriver::FontMetrics();
    struct Case {
        int size;
        int pageWidth;
        int textWidth;
    };
    for (const Case c : {Case{125, 2400, 652}, Case{125, 2330, 582}, Case{102, 2400, 1097}, Case{110, 2400, 825},
                         Case{101, 2330, 1425}}) {
        ASSERT_TRUE(MakeDiskLabelLayout(c.size, {300, 300}, font, RecorderWidth, layout, c.pageWidth)) << c.size;
        EXPECT_EQ(layout.textWidth, c.textWidth) << c.size << " " << c.pageWidth;
        EXPECT_EQ(layout.charactersPerLine, (c.textWidth - 1) / 30) << c.size << " " << c.pageWidth;
    }
}

TEST(DiskLabelLayout, NoLayoutWithoutAStockOrWithAFontTallerThanTheLabel) {
    DiskLabelLayout layout;
    const win::TextMetrics font = printing::RecordingPrinterDriver::FontMetrics();
    for (int size : {-1, 0, 103, 121}) EXPECT_FALSE(MakeDiskLabelLayout(size, {300, 300}, font, RecorderWidth, layout));
    win::TextMetrics huge = font;
    huge.height = 900;
    for (int size : {101, 110, 102, 125}) EXPECT_FALSE(MakeDiskLabelLayout(size, {300, 300}, huge, RecorderWidth, layout));
    win::TextMetrics none;
    EXPECT_FALSE(MakeDiskLabelLayout(101, {300, 300}, none, RecorderWidth, layout));
    // A measure that never grows stops at the longest line there can be.
    EXPECT_TRUE(MakeDiskLabelLayout(101, {300, 300}, font, [](std::string_view) { return 0; }, layout));
    EXPECT_EQ(layout.charactersPerLine, MaxCharactersPerLine);
    EXPECT_EQ(layout.noteCapacity, MaxNoteLength);
}

}  // namespace
}  // namespace print
