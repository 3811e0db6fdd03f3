#pragma once
// Reading what the mtools print: directory listings of mdir, attribute
// lines of mattrib and the boot parameters minfo shows.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dw::test {

struct MtoolsEntry {
    std::string name;  // "README.TXT", "DIR", ".", ".."
    bool isDirectory = false;
    std::uint32_t size = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

struct MtoolsListing {
    std::vector<MtoolsEntry> entries;
    std::uint64_t freeBytes = 0;
};

// The entries and free space of `mdir -a` output.
MtoolsListing ParseMdirListing(const std::string& text);

// Attribute bits (read-only 01, hidden 02, system 04, archive 20) by path
// ("::/SUB/X.Y") from `mattrib` output.
std::map<std::string, std::uint8_t> ParseMattribListing(const std::string& text);

// The boot parameters of `minfo` output.
struct MtoolsGeometry {
    std::uint32_t bytesPerSector = 0;
    std::uint32_t sectorsPerCluster = 0;
    std::uint32_t reservedSectors = 0;
    std::uint32_t fatCount = 0;
    std::uint32_t rootEntries = 0;
    std::uint32_t totalSectors = 0;
    std::uint32_t sectorsPerFat = 0;
    std::uint32_t media = 0;
};
std::optional<MtoolsGeometry> ParseMinfo(const std::string& text);

}  // namespace dw::test
