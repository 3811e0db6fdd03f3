#include "platform/win/bitmap.h"

#include "platform/win/resources.h"

namespace win {
namespace {

const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

std::int64_t ReadLittle32(const std::vector<std::uint8_t>& data, std::size_t at) {
    const std::uint32_t bits = static_cast<std::uint32_t>(data[at]) | (static_cast<std::uint32_t>(data[at + 1]) << 8) |
                               (static_cast<std::uint32_t>(data[at + 2]) << 16) |
                               (static_cast<std::uint32_t>(data[at + 3]) << 24);
    return static_cast<std::int32_t>(bits);
}

// The size in a BMP file's header, 25 x 25 when there is no usable header.
Size BitmapFileSize(const std::vector<std::uint8_t>& data) {
    constexpr Size kDefault{25, 25};
    // 0 "BM", 14 info header size, 18 width, 22 height (negative: top-down)
    if (data.size() < 26 || data[0] != 'B' || data[1] != 'M') return kDefault;
    // Wider than 32 bits, so that turning the most negative height round
    // cannot overflow.
    const std::int64_t width = ReadLittle32(data, 18);
    std::int64_t height = ReadLittle32(data, 22);
    if (height < 0) height = -height;
    if (width <= 0 || width > 4096 || height <= 0 || height > 4096) return kDefault;
    return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

const std::string& Bitmap::Name() const { return resource_ ? resource_->name : EmptyName(); }

std::span<const std::uint8_t> Bitmap::FileData() const {
    if (!resource_) return {};
    return resource_->data;
}

Bitmap LoadBitmap(std::string_view name) {
    const ImageResource* image = Resources::Instance().FindImage(name, ImageKind::Bitmap);
    if (!image) return Bitmap();
    return Bitmap(image, BitmapFileSize(image->data));
}

const std::string& Icon::Name() const { return resource_ ? resource_->name : EmptyName(); }

std::span<const std::uint8_t> Icon::FileData() const {
    if (!resource_) return {};
    return resource_->data;
}

Icon LoadIcon(std::string_view name) {
    const ImageResource* image = Resources::Instance().FindImage(name, ImageKind::Icon);
    return image ? Icon(image) : Icon();
}

}  // namespace win
