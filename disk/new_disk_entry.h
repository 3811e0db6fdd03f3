#pragma once
// NewDiskEntry: what the New Disk command remembers from one New Disk dialog
// to the next, so that each starts from the values the user gave before.
// Controls are kept by the id of the checked radio button.

#include <cstdint>
#include <string>

namespace disk {

namespace new_disk_control {
inline constexpr std::uint16_t Name = 101;
inline constexpr std::uint16_t Comment = 110;
inline constexpr std::uint16_t Black = 112;
inline constexpr std::uint16_t Green = 113;
inline constexpr std::uint16_t Blue = 114;
inline constexpr std::uint16_t Yellow = 115;
inline constexpr std::uint16_t Red = 116;
inline constexpr std::uint16_t Drive = 141;
inline constexpr std::uint16_t ThreeAndAHalf = 139;
inline constexpr std::uint16_t FiveAndAQuarter = 140;
inline constexpr std::uint16_t Read = 142;
inline constexpr std::uint16_t Erase = 143;
inline constexpr std::uint16_t NoScan = 106;
inline constexpr std::uint16_t CommentFiles = 144;
inline constexpr std::uint16_t NotifyHidden = 1530;
inline constexpr std::uint16_t NotifyReadOnly = 1540;
inline constexpr std::uint16_t NotifySystem = 1550;
inline constexpr std::uint16_t NotifyArchived = 1552;
inline constexpr std::uint16_t ClearHidden = 1535;
inline constexpr std::uint16_t ClearReadOnly = 1545;
inline constexpr std::uint16_t ClearSystem = 1553;
inline constexpr std::uint16_t ClearArchived = 1554;
inline constexpr std::uint16_t Next = 556;
}  // namespace new_disk_control

struct NewDiskEntry {
    static constexpr std::size_t MaxNameLength = 20;
    static constexpr std::size_t MaxCommentLength = 50;

    std::string name;
    std::string comment;
    std::string drive;  // one letter, or empty
    std::uint16_t sizeControl = new_disk_control::ThreeAndAHalf;
    std::uint16_t methodControl = new_disk_control::Read;
    std::uint16_t colourControl = new_disk_control::Black;
    std::uint16_t clearArchived = 0;
    std::uint16_t clearHidden = 0;
    std::uint16_t clearReadOnly = 0;
    std::uint16_t clearSystem = 0;
    std::uint16_t notifyArchived = 0;
    std::uint16_t notifyHidden = 0;
    std::uint16_t notifyReadOnly = 0;
    std::uint16_t notifySystem = 0;
    std::uint16_t commentFiles = 0;

    // The entry a New Disk command starts with: name and comment empty, the
    // default drive of the settings ("A" when it has none), their default
    // disk size and disk colour, Read, every flag clear.
    static NewDiskEntry FromSettings();
};

}  // namespace disk
