#pragma once
// The standard floppy formats, 160K to 2.88M, and making freshly formatted
// images of them (or of any FAT12/FAT16 size) with mkfs.fat.

#include <cstdint>
#include <string>
#include <vector>

namespace dw::test {

struct FloppyFormat {
    std::string name;           // "360K", "1.44M"
    std::uint32_t kilobytes = 0;
    std::uint32_t sectorsPerCluster = 0;
    std::uint32_t rootEntries = 0;
    std::uint8_t media = 0;
    std::uint32_t heads = 0;
    std::uint32_t sectorsPerTrack = 0;
};

// 160K, 180K, 320K, 360K, 720K, 1.2M, 1.44M, 2.88M, with the layout DOS gives them.
const std::vector<FloppyFormat>& FloppyFormats();
// The format of that name; throws for an unknown one.
const FloppyFormat& FloppyFormatNamed(const std::string& name);

// Formats a new image file at `imagePath` (replacing any). An empty label
// makes a disk without a volume label. False with the tool's message in
// `error` when mkfs.fat fails.
bool MakeFloppyImage(const std::string& imagePath, const FloppyFormat& format, const std::string& label,
                     std::string* error = nullptr);

// Formats an image of `kilobytes` with further mkfs.fat options
// (for example {"-F", "16", "-s", "4"}).
bool MakeFatImage(const std::string& imagePath, std::uint32_t kilobytes, const std::vector<std::string>& options,
                  std::string* error = nullptr);

}  // namespace dw::test
