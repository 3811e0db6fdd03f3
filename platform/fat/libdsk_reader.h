#pragma once
// Reading a whole image file through libdsk, away from the program: libdsk
// trusts what it parses, and a damaged ImageDisk, TeleDisk, CopyQM or DSK
// file can crash it or keep it busy for good. The file is therefore read in
// a child process that hands the sectors back through a pipe and ends; a
// child that crashes, hangs past a time limit or answers with anything but
// a whole image leaves the image unreadable, and the program goes on.
//
// For the FAT driver's libdsk device only (libdsk_block_device.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include <libdsk.h>

namespace fat {

struct LibdskImage {
    DSK_GEOMETRY geometry {};
    std::vector<std::uint8_t> bytes;       // every sector, side by side as in a raw dump
    std::vector<std::uint8_t> unreadable;  // 1 for a sector the image does not hold readable
    std::string comment;                   // the image's own note (ImageDisk, TeleDisk ...)
};

// True for a geometry of a floppy that fits the limit on an image's size.
bool IsFloppyGeometry(const DSK_GEOMETRY& geometry, std::uint64_t maximumBytes);

// Reads `hostPath` with libdsk's driver `driverName` ("imd") in a child
// process; false when the image cannot be read whole.
bool ReadLibdskImage(const std::string& hostPath, const char* driverName, std::uint64_t maximumBytes,
                     LibdskImage& image);

}  // namespace fat
