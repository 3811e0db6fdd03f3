#pragma once
// The small codes every catalogue record speaks in.

#include <cstdint>

namespace store {

// The status byte of a record. A deleted record keeps its place (and its
// identifier) until a new record of the same kind reuses it.
enum class RecordStatus : std::uint8_t {
    Active = 0,
    Mailed = 1,  // disks only: the disk has been sent to a correspondent
    Deleted = 2,
};

// The level byte of the repository records.
enum class Level : std::uint8_t {
    Library = 1,
    Box = 2,
    Bin = 3,
    Disk = 4,
    File = 5,  // in memory only
};

// The colour byte; the dialogs' colour radio buttons are 112 + code.
namespace colour {
inline constexpr std::uint8_t Black = 0;
inline constexpr std::uint8_t Green = 1;
inline constexpr std::uint8_t Blue = 2;
inline constexpr std::uint8_t Yellow = 3;
inline constexpr std::uint8_t Red = 4;
}  // namespace colour

// The size code of a disk.
namespace disk_size {
inline constexpr std::uint8_t ThreeAndAHalfInch = 3;
inline constexpr std::uint8_t FiveAndAQuarterInch = 5;
}  // namespace disk_size

}  // namespace store

namespace store {

// How reading treats a record of the kind whose status is Deleted.
enum class DeletedRecords {
    SkipUnlessKeepDeleted,  // libraries, boxes, bins, disks
    AlwaysSkip,             // file records
    AlwaysYield,            // correspondents and ticklers: their readers test the status
};

}  // namespace store
