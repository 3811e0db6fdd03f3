#pragma once
// Bitmaps and icons by resource name. A Bitmap is a light handle: the name,
// the size and the embedded image file bytes (BMP or ICO; empty when the
// resources name the image without its file).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/win/resource_types.h"
#include "platform/win/win_types.h"

namespace win {

class Bitmap {
public:
    Bitmap() = default;
    bool IsValid() const { return resource_ != nullptr; }
    const std::string& Name() const;
    // The image's size from its file header, else 25 x 25 (the repository
    // bitmaps' size) for a bitmap without data.
    Size Dimensions() const { return size_; }
    // The embedded file's bytes (may be empty).
    std::span<const std::uint8_t> FileData() const;

private:
    friend Bitmap LoadBitmap(std::string_view name);
    friend class Icon;
    Bitmap(const ImageResource* resource, Size size) : resource_(resource), size_(size) {}
    const ImageResource* resource_ = nullptr;
    Size size_;
};

// The bitmap of that name; invalid (IsValid false) when the resources lack it.
Bitmap LoadBitmap(std::string_view name);

class Icon {
public:
    Icon() = default;
    bool IsValid() const { return resource_ != nullptr; }
    const std::string& Name() const;
    std::span<const std::uint8_t> FileData() const;

private:
    friend Icon LoadIcon(std::string_view name);
    explicit Icon(const ImageResource* resource) : resource_(resource) {}
    const ImageResource* resource_ = nullptr;
};

// The icon of that name; invalid when the resources lack it.
Icon LoadIcon(std::string_view name);

}  // namespace win
