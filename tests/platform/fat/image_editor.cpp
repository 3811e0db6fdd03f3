#include "tests/platform/fat/image_editor.h"

#include <span>
#include <stdexcept>

#include "platform/fat/boot_sector.h"
#include "platform/fat/little_endian.h"
#include "tests/platform/fat/drive_helpers.h"

namespace dw::test {

ImageEditor::ImageEditor(std::string imagePath) : path_(std::move(imagePath)), bytes_(ReadHostBytes(path_))
{
    if (bytes_.size() < fat::BootSectorBytes)
        throw std::runtime_error("image too small");
    fat::GeometryResult layout = fat::LayOutVolume(
        fat::ReadBootParameters(std::span<const std::uint8_t, fat::BootSectorBytes>(bytes_.data(), fat::BootSectorBytes)));
    if (!layout.geometry)
        throw std::runtime_error("image without a valid boot sector");
    geometry_ = *layout.geometry;
}

void ImageEditor::Save() const
{
    WriteHostBytes(path_, bytes_);
}

std::uint32_t ImageEditor::FatEntry(std::uint32_t cluster) const
{
    std::size_t fat = std::size_t(geometry_.firstFatSector) * geometry_.BytesPerSector();
    if (geometry_.type == fat::FatType::Fat16)
        return fat::LoadU16(bytes_.data() + fat + cluster * 2);
    std::uint32_t pair = fat::LoadU16(bytes_.data() + fat + cluster + cluster / 2);
    return (cluster & 1) ? pair >> 4 : pair & 0xFFF;
}

void ImageEditor::SetFatEntry(std::uint32_t cluster, std::uint32_t value)
{
    for (std::uint32_t copy = 0; copy < geometry_.parameters.fatCount; ++copy) {
        std::size_t fat = (std::size_t(geometry_.firstFatSector) + std::size_t(copy) * geometry_.parameters.sectorsPerFat) *
                          geometry_.BytesPerSector();
        if (geometry_.type == fat::FatType::Fat16) {
            fat::StoreU16(bytes_.data() + fat + cluster * 2, std::uint16_t(value));
            continue;
        }
        std::uint8_t* entry = bytes_.data() + fat + cluster + cluster / 2;
        if (cluster & 1) {
            entry[0] = std::uint8_t((entry[0] & 0x0F) | ((value << 4) & 0xF0));
            entry[1] = std::uint8_t(value >> 4);
        } else {
            entry[0] = std::uint8_t(value);
            entry[1] = std::uint8_t((entry[1] & 0xF0) | ((value >> 8) & 0x0F));
        }
    }
}

std::size_t ImageEditor::RootSlot(std::uint32_t index) const
{
    return std::size_t(geometry_.firstRootSector) * geometry_.BytesPerSector() + std::size_t(index) * 32;
}

std::size_t ImageEditor::ClusterOffset(std::uint32_t cluster) const
{
    return std::size_t(geometry_.FirstSectorOfCluster(cluster)) * geometry_.BytesPerSector();
}

std::optional<std::size_t> ImageEditor::FindSlot(const std::string& paddedName, std::uint32_t directoryCluster) const
{
    std::vector<std::size_t> slots;
    if (directoryCluster == 0) {
        for (std::uint32_t i = 0; i < geometry_.parameters.rootEntryCount; ++i)
            slots.push_back(RootSlot(i));
    } else {
        for (std::uint32_t cluster = directoryCluster; geometry_.IsDataCluster(cluster); cluster = FatEntry(cluster)) {
            for (std::uint32_t i = 0; i < geometry_.BytesPerCluster() / 32; ++i)
                slots.push_back(ClusterOffset(cluster) + i * 32);
            if (slots.size() > 65536)
                break;
        }
    }
    for (std::size_t slot : slots) {
        if (std::string(reinterpret_cast<const char*>(bytes_.data() + slot), 11) == paddedName)
            return slot;
    }
    return std::nullopt;
}

std::uint16_t ImageEditor::FirstCluster(std::size_t slot) const
{
    return fat::LoadU16(bytes_.data() + slot + 26);
}

void ImageEditor::SetFirstCluster(std::size_t slot, std::uint16_t cluster)
{
    fat::StoreU16(bytes_.data() + slot + 26, cluster);
}

std::uint32_t ImageEditor::Size(std::size_t slot) const
{
    return fat::LoadU32(bytes_.data() + slot + 28);
}

void ImageEditor::SetSize(std::size_t slot, std::uint32_t size)
{
    fat::StoreU32(bytes_.data() + slot + 28, size);
}

}  // namespace dw::test
