// The program's own bitmaps, icons and cursor decode on the screen.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/win/bitmap.h"
#include "platform/win/cursor.h"
#include "platform/win/qt/cursor_shapes.h"
#include "platform/win/qt/qt_backend.h"
#include "platform/win/qt/resource_images.h"
#include "platform/win/resources.h"
#include "resources/embedded_resources.h"

namespace win::qt::testing {
namespace {

class ScreenResourceImagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Install();
        const auto error = resources::InstallEmbedded();
        ASSERT_FALSE(error) << *error;
    }
};

TEST_F(ScreenResourceImagesTest, EveryBitmapDecodesInItsOwnSize) {
    int bitmaps = 0;
    for (const auto& [name, image] : Resources::Instance().All().images) {
        if (image.kind != ImageKind::Bitmap || image.data.empty()) continue;
        ++bitmaps;
        const Bitmap bitmap = LoadBitmap(name);
        const QImage& picture = BitmapImage(bitmap);
        EXPECT_EQ(picture.size(), QSize(bitmap.Dimensions().width, bitmap.Dimensions().height)) << name;
        // Decoded, not the grey stand-in: some pixel is neither its fill nor its frame.
        bool ownColours = false;
        for (int y = 0; y < picture.height() && !ownColours; ++y) {
            for (int x = 0; x < picture.width() && !ownColours; ++x) {
                const QRgb pixel = picture.pixel(x, y) & 0xFFFFFF;
                ownColours = pixel != 0xC0C0C0 && pixel != 0x808080;
            }
        }
        EXPECT_TRUE(ownColours) << name;
    }
    EXPECT_GT(bitmaps, 0);
}

TEST_F(ScreenResourceImagesTest, IconsAndTheCrossCursorDecode) {
    for (const auto& [name, image] : Resources::Instance().All().images) {
        if (image.kind != ImageKind::Icon || image.data.empty()) continue;
        const QPixmap pixmap = IconPixmap(name);
        EXPECT_FALSE(pixmap.isNull()) << name;
        EXPECT_GE(pixmap.width(), 16) << name;
    }
    bool found = false;
    const Cursor cross = LoadCursorResource("DWCROSS", &found);
    if (!found) GTEST_SKIP() << "the resources have no DWCROSS cursor";
    const auto shape = ResourceCursor("DWCROSS");
    ASSERT_TRUE(shape.has_value());
    EXPECT_FALSE(shape->pixmap().isNull());
    EXPECT_EQ(CursorShape(cross).shape(), Qt::BitmapCursor);
    EXPECT_EQ(CursorShape(Cursor::Wait()).shape(), Qt::WaitCursor);
}

}  // namespace
}  // namespace win::qt::testing
