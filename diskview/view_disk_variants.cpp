#include "diskview/view_disk_variants.h"

#include <string>

#include "platform/win/window_class.h"
#include "store/record_codes.h"

namespace diskview {
namespace {

constexpr std::uint8_t ColourCount = 5;

// By colour, then 3.5-inch before 5.25-inch.
constexpr ViewDiskVariant Variants[ColourCount][2] = {
    {{"ViewVolBlack3Dlg", "VOLBLACK3IN"}, {"ViewVolBlack5Dlg", "VOLBLACK5IN"}},
    {{"VVGTHREE", "VOLGREEN3IN"}, {"ViewVolGreen5Dlg", "VOLGREEN5IN"}},
    {{"ViewVolBlue3Dlg", "VOLBLUE3IN"}, {"ViewVolBlue5Dlg", "VOLBLUE5IN"}},
    {{"ViewVolYellow3Dlg", "VOLYELLOW3IN"}, {"ViewVolYellow5Dlg", "VOLYELLOW5IN"}},
    {{"ViewVolRed3Dlg", "VOLRED3IN"}, {"ViewVolRed5Dlg", "VOLRED5IN"}},
};

}  // namespace

const ViewDiskVariant& ViewDiskVariantOf(std::uint8_t colour, std::uint8_t sizeCode) {
    const std::uint8_t row = colour < ColourCount ? colour : 0;
    return Variants[row][sizeCode == store::disk_size::ThreeAndAHalfInch ? 0 : 1];
}

void PrepareViewDiskClass(const ViewDiskVariant& variant) {
    win::WindowClass& windowClass = win::GetWindowClass(variant.templateName);
    windowClass.iconName = std::string(variant.iconName);
    windowClass.noCloseItem = true;
}

}  // namespace diskview
