#pragma once
// One 32-byte directory slot: a file, a subdirectory, the volume label, a
// part of a long name, a deleted entry or the end of the directory.

#include <array>
#include <cstdint>

namespace fat {

inline constexpr std::uint32_t DirectorySlotBytes = 32;
// The first name byte of a deleted slot, and its stand-in when a name really
// begins with that byte.
inline constexpr std::uint8_t DeletedSlotMark = 0xE5;
inline constexpr std::uint8_t LeadingE5StandIn = 0x05;
// Attributes of a long-name part: read-only, hidden, system and volume label together.
inline constexpr std::uint8_t LongNamePartAttributes = 0x0F;

using ShortName = std::array<std::uint8_t, 11>;

struct DirectoryRecord {
    ShortName name{};                 // as DOS sees it: a stored 05 lead byte reads as E5
    std::uint8_t attributes = 0;
    std::uint8_t caseFlags = 0;
    std::uint8_t createTenths = 0;
    std::uint16_t createTime = 0;
    std::uint16_t createDate = 0;
    std::uint16_t accessDate = 0;
    std::uint16_t clusterHigh = 0;    // FAT32 only; kept as found
    std::uint16_t writeTime = 0;
    std::uint16_t writeDate = 0;
    std::uint16_t firstCluster = 0;
    std::uint32_t size = 0;
};

enum class SlotKind {
    End,           // no entry here nor after it
    Deleted,
    LongNamePart,
    InUse,         // a file, subdirectory or volume label
};

SlotKind KindOfSlot(const std::uint8_t* slot);
DirectoryRecord DecodeRecord(const std::uint8_t* slot);
void EncodeRecord(const DirectoryRecord& record, std::uint8_t* slot);

// The checksum of a short name that its long-name parts carry.
std::uint8_t LongNameChecksum(const std::uint8_t* storedName);

}  // namespace fat
