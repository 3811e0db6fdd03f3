#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win/bitmap.h"
#include "platform/win/resources.h"

namespace win {
namespace {

// The first 26 bytes of a BMP file: "BM", then the width at 18 and the height
// at 22, little-endian.
std::vector<std::uint8_t> BitmapHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> data(26, 0);
    data[0] = 'B';
    data[1] = 'M';
    for (int i = 0; i < 4; ++i) {
        data[18 + i] = static_cast<std::uint8_t>(width >> (8 * i));
        data[22 + i] = static_cast<std::uint8_t>(height >> (8 * i));
    }
    return data;
}

class BitmapTest : public ::testing::Test {
protected:
    void TearDown() override { Resources::Instance().Clear(); }

    Size SizeOf(std::vector<std::uint8_t> data) {
        Resources::Instance().Clear();
        ResourceSet set;
        set.images["PICTURE"] = ImageResource{"PICTURE", ImageKind::Bitmap, "picture.bmp", std::move(data)};
        EXPECT_FALSE(Resources::Instance().Add(std::move(set)));
        return LoadBitmap("picture").Dimensions();
    }
};

TEST_F(BitmapTest, SizeComesFromTheHeaderWhenItIsSound) {
    const Size fallback{25, 25};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        Size size;
    };
    std::vector<std::uint8_t> notBitmap = BitmapHeader(32, 16);
    notBitmap[0] = 'X';
    std::vector<std::uint8_t> cutShort = BitmapHeader(32, 16);
    cutShort.resize(25);
    const Case cases[] = {
        {"bottom-up", BitmapHeader(32, 16), {32, 16}},
        {"top-down", BitmapHeader(32, static_cast<std::uint32_t>(-16)), {32, 16}},
        {"the most negative height", BitmapHeader(32, 0x80000000u), fallback},
        {"no width", BitmapHeader(0, 16), fallback},
        {"a negative width", BitmapHeader(0xFFFFFFF0u, 16), fallback},
        {"too tall", BitmapHeader(32, 4097), fallback},
        {"not a bitmap", notBitmap, fallback},
        {"a header cut short", cutShort, fallback},
        {"no data", {}, fallback},
    };
    for (const Case& c : cases) EXPECT_EQ(SizeOf(c.data), c.size) << c.what;
    EXPECT_EQ(LoadBitmap("missing").Dimensions(), Size{}) << "an unknown name";
}

}  // namespace
}  // namespace win
