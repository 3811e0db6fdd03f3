#include "platform/win/qt/resource_images.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <map>
#include <string>
#include <vector>

#include "platform/win/qt/qt_text.h"
#include "platform/win/resources.h"

namespace win::qt {
namespace {

QByteArray BytesOf(std::span<const std::uint8_t> data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

// Every picture of an image file (an icon holds several sizes).
std::vector<QImage> DecodeAll(std::span<const std::uint8_t> data, const char* format) {
    std::vector<QImage> images;
    if (data.empty()) return images;
    QByteArray bytes = BytesOf(data);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Guards against a damaged header claiming an enormous picture.
    reader.setAllocationLimit(64);
    for (int i = 0; i < 16; ++i) {
        QImage image = reader.read();
        if (image.isNull()) break;
        images.push_back(std::move(image));
        if (!reader.jumpToNextImage()) break;
    }
    return images;
}

QImage StandIn(Size size) {
    QImage image(std::max(size.width, 1), std::max(size.height, 1), QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
    return image;
}

const ImageResource* FindImage(std::string_view name, ImageKind kind) {
    return Resources::Instance().FindImage(name, kind);
}

std::uint16_t Little16(const std::vector<std::uint8_t>& data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
}

}  // namespace

const QImage& BitmapImage(const Bitmap& bitmap) {
    static std::map<std::string, QImage, std::less<>> cache;
    const std::string key = bitmap.IsValid() ? bitmap.Name() : std::string();
    auto found = cache.find(key);
    if (found != cache.end() && found->second.width() == bitmap.Dimensions().width &&
        found->second.height() == bitmap.Dimensions().height)
        return found->second;
    std::vector<QImage> decoded = DecodeAll(bitmap.FileData(), "bmp");
    QImage image = decoded.empty() ? StandIn(bitmap.Dimensions()) : decoded.front();
    return cache.insert_or_assign(key, std::move(image)).first->second;
}

QPixmap IconPixmap(std::string_view name) {
    const QIcon icon = WindowIcon(name);
    if (icon.isNull()) return QPixmap();
    const QList<QSize> sizes = icon.availableSizes();
    QSize largest(32, 32);
    for (const QSize& size : sizes) {
        if (size.width() > largest.width()) largest = size;
    }
    return icon.pixmap(largest);
}

QIcon WindowIcon(std::string_view name) {
    static std::map<std::string, QIcon, std::less<>> cache;
    auto found = cache.find(name);
    if (found != cache.end()) return found->second;
    const ImageResource* resource = FindImage(name, ImageKind::Icon);
    QIcon icon;
    if (resource) {
        for (const QImage& image : DecodeAll(resource->data, "ico")) icon.addPixmap(QPixmap::fromImage(image));
        if (icon.isNull()) icon.addPixmap(QPixmap::fromImage(StandIn({32, 32})));
    }
    cache.emplace(std::string(name), icon);
    return icon;
}

std::optional<QCursor> ResourceCursor(std::string_view name) {
    const ImageResource* resource = FindImage(name, ImageKind::Cursor);
    if (!resource) return std::nullopt;
    const std::vector<QImage> images = DecodeAll(resource->data, "ico");
    if (images.empty()) return std::nullopt;
    // 0 reserved, 2 type (2: cursor), 4 count; the first entry at 6:
    // 6 width, 7 height, 10 hot spot x, 12 hot spot y.
    int hotX = images.front().width() / 2;
    int hotY = images.front().height() / 2;
    const std::vector<std::uint8_t>& data = resource->data;
    if (data.size() >= 22 && Little16(data, 2) == 2) {
        hotX = std::min<int>(Little16(data, 10), images.front().width() - 1);
        hotY = std::min<int>(Little16(data, 12), images.front().height() - 1);
    }
    return QCursor(QPixmap::fromImage(images.front()), hotX, hotY);
}

}  // namespace win::qt
