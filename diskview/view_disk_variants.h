#pragma once
// The ten View Disk variants, one per label colour and disk size. Each has
// its own dialog template and window class of the same name, and a class
// icon showing the disk in its colour; the class has no Close item on its
// system menu.

#include <cstdint>
#include <string_view>

namespace diskview {

struct ViewDiskVariant {
    std::string_view templateName;  // also the window class name
    std::string_view iconName;
};

// The variant of a colour code (0 Black ... 4 Red; any other value is taken
// as Black) and a size code (3 for 3.5-inch; every other value is 5.25-inch).
const ViewDiskVariant& ViewDiskVariantOf(std::uint8_t colour, std::uint8_t sizeCode);

// Gives the variant's window class its icon and takes the Close item off
// its system menu (before the first window of the class is made).
void PrepareViewDiskClass(const ViewDiskVariant& variant);

}  // namespace diskview
