// The painter-backed device context: the era's line ends, text cells,
// metrics from the font.
#include <QFontMetrics>
#include <QImage>

#include "platform/win/qt/dialog_font.h"
#include "platform/win/qt/painter_device_context.h"
#include "tests/platform/win/qt/screen_fixture.h"

namespace win::qt::testing {
namespace {

using ScreenDeviceContextTest = ScreenFixture;

TEST_F(ScreenDeviceContextTest, LinesLeaveOutTheirEndPoint) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterDeviceContext dc(&painter, WindowQFont(), Qt::white);
        dc.MoveTo({2, 5});
        dc.LineTo({12, 5});
        dc.SelectPen({PenStyle::Solid, 1, {255, 0, 0}});
        dc.LineTo({12, 15});
    }
    EXPECT_EQ(image.pixel(2, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(11, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(12, 6), qRgb(255, 0, 0));  // the second line starts where the first ended
    EXPECT_EQ(image.pixel(12, 14), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(12, 15), qRgb(255, 255, 255));
}

TEST_F(ScreenDeviceContextTest, MetricsAndExtentsComeFromTheFont) {
    const QFont font = WindowQFont();
    const QFontMetrics metrics(font);
    PainterDeviceContext dc(nullptr, font, Qt::white);
    const TextMetrics measured = dc.GetTextMetrics();
    EXPECT_EQ(measured.height, metrics.height());
    EXPECT_EQ(measured.ascent, metrics.ascent());
    EXPECT_EQ(measured.ascent + measured.descent, measured.height);
    EXPECT_GE(measured.maxCharWidth, measured.averageCharWidth);
    EXPECT_EQ(dc.GetTextExtent("Games").width, metrics.horizontalAdvance(QStringLiteral("Games")));
    EXPECT_EQ(dc.GetTextExtent("Games").height, metrics.height());
    // A measuring context draws nothing and does not fail.
    dc.TextOut({0, 0}, "x");
    dc.InvertRect({0, 0, 5, 5});
}

TEST_F(ScreenDeviceContextTest, TextIsBlackOnAnOpaqueCell) {
    QImage image(80, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    {
        QPainter painter(&image);
        PainterDeviceContext dc(&painter, WindowQFont(), Qt::white);
        dc.TextOut({2, 2}, "HH");
    }
    const QFontMetrics metrics(WindowQFont());
    bool sawBlack = false;
    for (int x = 2; x < 2 + metrics.horizontalAdvance(QStringLiteral("HH")); ++x) {
        for (int y = 2; y < 2 + metrics.height(); ++y) sawBlack = sawBlack || qGray(image.pixel(x, y)) < 60;
    }
    EXPECT_TRUE(sawBlack);
    EXPECT_EQ(image.pixel(2, 2 + metrics.height() - 1), qRgb(255, 255, 255));  // the cell's background
    EXPECT_EQ(image.pixel(2, 2 + metrics.height() + 2), qRgb(0, 0, 255));       // outside the cell
}

TEST_F(ScreenDeviceContextTest, BitmapWithoutItsFileGetsAStandInOfItsSize) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterDeviceContext dc(&painter, WindowQFont(), Qt::white);
        dc.DrawBitmap(LoadBitmap("NOSUCHBITMAP"), {0, 0});  // not in the resources: nothing
        ASSERT_TRUE(LoadBitmap("QTBITMAP").IsValid());
        dc.DrawBitmap(LoadBitmap("QTBITMAP"), {5, 5});
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(29, 29), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace win::qt::testing
