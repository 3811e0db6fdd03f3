#pragma once
// Raw edits of a FAT image for tests that need damage no tool will make: the
// boot sector, FAT entries in every copy, directory slots by name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/fat/volume_geometry.h"

namespace dw::test {

class ImageEditor {
public:
    // Loads the image; its boot sector must be valid.
    explicit ImageEditor(std::string imagePath);

    const fat::VolumeGeometry& Geometry() const { return geometry_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    void Save() const;

    std::uint32_t FatEntry(std::uint32_t cluster) const;
    // Sets the entry in every FAT copy.
    void SetFatEntry(std::uint32_t cluster, std::uint32_t value);

    // Byte offset of the slot whose 11-byte name is `paddedName` ("README  TXT")
    // in the root (directoryCluster 0) or the directory starting at that cluster.
    std::optional<std::size_t> FindSlot(const std::string& paddedName, std::uint32_t directoryCluster = 0) const;
    std::size_t RootSlot(std::uint32_t index) const;
    std::size_t ClusterOffset(std::uint32_t cluster) const;

    std::uint16_t FirstCluster(std::size_t slot) const;
    void SetFirstCluster(std::size_t slot, std::uint16_t cluster);
    std::uint32_t Size(std::size_t slot) const;
    void SetSize(std::size_t slot, std::uint32_t size);

private:
    std::string path_;
    std::vector<std::uint8_t> bytes_;
    fat::VolumeGeometry geometry_;
};

}  // namespace dw::test
