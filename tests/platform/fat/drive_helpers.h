#pragma once
// Helpers for driving a FAT drive in tests: whole-file reads and writes,
// directory listings, a walk of the tree, raw image bytes.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/drive_backend.h"

namespace dw::test {

struct FoundItem {
    std::string path;  // "\SUB\FILE.TXT"
    dos::DirectoryEntry entry;
};

// Every match of `pattern` with `mask`, in the order the drive returns them;
// stops at the first error other than NoMoreFiles and returns it.
dos::DosError ListDirectory(dos::DriveBackend& drive, const std::string& pattern, std::uint8_t mask,
                            std::vector<dos::DirectoryEntry>& entries);

// Every file and directory below `directory` (not "." or ".."), each
// directory's entries in slot order before its subdirectories' contents.
dos::DosError WalkTree(dos::DriveBackend& drive, std::vector<FoundItem>& items, const std::string& directory = "\\");

dos::DosError ReadWholeFile(dos::DriveBackend& drive, const std::string& path, std::string& content);
// Creates (or empties) the file and writes `content` in one call.
dos::DosError WriteWholeFile(dos::DriveBackend& drive, const std::string& path, const std::string& content,
                             std::uint8_t attributes = 0);

std::vector<std::uint8_t> ReadHostBytes(const std::string& path);
void WriteHostBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A fresh image of a floppy format ("360K", "1.44M", see FloppyFormats) or of
// "FAT16": a 16 MB FAT16 volume with 2K clusters.
bool MakeTestImage(const std::string& path, const std::string& format, const std::string& label);

// A test name for a floppy format parameter ("1.44M" gives "1_44M").
std::string FormatTestName(const testing::TestParamInfo<std::string>& info);

// Deterministic filler text of `size` bytes that differs with `seed`.
std::string PatternContent(std::size_t size, std::uint32_t seed);

// Packed DOS date/time fields.
inline int DosYear(std::uint16_t date) { return (date >> 9) + 1980; }
inline int DosMonth(std::uint16_t date) { return (date >> 5) & 0x0F; }
inline int DosDay(std::uint16_t date) { return date & 0x1F; }
inline int DosHour(std::uint16_t time) { return time >> 11; }
inline int DosMinute(std::uint16_t time) { return (time >> 5) & 0x3F; }
inline int DosSecond(std::uint16_t time) { return (time & 0x1F) * 2; }

}  // namespace dw::test
