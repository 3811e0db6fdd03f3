#pragma once
// The values DOS file services speak in: error codes, attribute bits, packed
// dates and times, directory-search results and disk-space figures.

#include <cstdint>
#include <string>

namespace dos {

// A DOS error code as INT 21h returns it in AX; 0 means success.
using DosError = std::uint16_t;

namespace error {
inline constexpr DosError None = 0;
inline constexpr DosError InvalidFunction = 1;
inline constexpr DosError FileNotFound = 2;
inline constexpr DosError PathNotFound = 3;
inline constexpr DosError TooManyOpenFiles = 4;
inline constexpr DosError AccessDenied = 5;
inline constexpr DosError InvalidHandle = 6;
inline constexpr DosError NotEnoughMemory = 8;
inline constexpr DosError InvalidAccess = 12;
inline constexpr DosError InvalidData = 13;
inline constexpr DosError InvalidDrive = 15;
inline constexpr DosError RemoveCurrentDirectory = 16;
inline constexpr DosError NotSameDevice = 17;
inline constexpr DosError NoMoreFiles = 18;
// Critical errors, as a program sees them once critical-error boxes are off.
inline constexpr DosError WriteProtected = 19;
inline constexpr DosError UnknownUnit = 20;
inline constexpr DosError DriveNotReady = 21;  // no disk in the drive
inline constexpr DosError CrcError = 23;
inline constexpr DosError SeekError = 25;
inline constexpr DosError UnknownMedia = 26;   // not formatted / not a DOS disk
inline constexpr DosError SectorNotFound = 27;
inline constexpr DosError WriteFault = 29;
inline constexpr DosError ReadFault = 30;
inline constexpr DosError GeneralFailure = 31;
inline constexpr DosError SharingViolation = 32;
inline constexpr DosError InvalidDiskChange = 34;  // another floppy found in the middle of a job
inline constexpr DosError DiskFull = 39;
inline constexpr DosError FileExists = 80;
inline constexpr DosError CannotMake = 82;
}  // namespace error

// Directory-entry attribute bits.
namespace attribute {
inline constexpr std::uint8_t ReadOnly = 0x01;
inline constexpr std::uint8_t Hidden = 0x02;
inline constexpr std::uint8_t System = 0x04;
inline constexpr std::uint8_t VolumeLabel = 0x08;
inline constexpr std::uint8_t Directory = 0x10;
inline constexpr std::uint8_t Archive = 0x20;
// What a program may set on a file with SetAttributes.
inline constexpr std::uint8_t Settable = ReadOnly | Hidden | System | Archive;
}  // namespace attribute

// Packed DOS date: bits 15-9 year since 1980, 8-5 month, 4-0 day.
// Packed DOS time: bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2.
struct DosDateTime {
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    friend bool operator==(const DosDateTime&, const DosDateTime&) = default;
};

// One entry found by a directory search. `name` is the 8.3 search name
// ("README.TXT", "DIR", for a volume label "MYDISKLA.BEL").
struct DirectoryEntry {
    std::string name;
    std::uint8_t attributes = 0;
    DosDateTime stamp;
    std::uint32_t size = 0;
};

// What the disk-free-space call reports; bytes = clusters * sectors * bytes.
struct DiskSpace {
    std::uint16_t sectorsPerCluster = 0;
    std::uint16_t bytesPerSector = 0;
    std::uint32_t totalClusters = 0;
    std::uint32_t freeClusters = 0;

    std::uint32_t BytesPerCluster() const { return std::uint32_t(sectorsPerCluster) * bytesPerSector; }
};

enum class DriveType { None, Removable, Fixed };

enum class OpenMode { Read, Write, ReadWrite };

enum class SeekOrigin { Begin, Current, End };

}  // namespace dos
