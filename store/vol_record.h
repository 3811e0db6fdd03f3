#pragma once
// VolRecord: one catalogued disk in DWVOL.DAT (type id 1800, 129 bytes).

#include <string>

#include "store/repository_head.h"

namespace store {

struct VolRecord : RepositoryHead {
    static constexpr std::uint16_t TypeId = 1800;
    static constexpr std::size_t Length = 129;
    static constexpr DeletedRecords Deleted = DeletedRecords::SkipUnlessKeepDeleted;
    static constexpr std::size_t LabelWidth = 12;  // 11 characters, no period
    static constexpr std::size_t DriveWidth = 2;   // a letter and a zero

    std::int32_t libraryId = 0;
    std::int32_t boxId = 0;
    std::int32_t binId = 0;
    std::int32_t capacity = 0;   // bytes, when recorded or rescanned
    std::int32_t freeSpace = 0;  // bytes, kept up to date by file operations
    std::uint8_t sizeCode = disk_size::ThreeAndAHalfInch;
    std::string label;                      // DOS volume label, 8 + 3 characters run together
    std::int32_t correspondentPosition = 0;  // in DWCOR.DAT while mailed
    std::int32_t ticklerPosition = -1;       // in DWTICKLE.DAT while mailed; -1 no tickler
    std::string drive;                      // letter of the drive last used, or empty
    std::uint8_t scanned = 0;               // 1 when the directory tree is in DWFILES.DAT

    VolRecord() { level = std::uint8_t(Level::Disk); }

    void Encode(Bytes bytes) const;
    static VolRecord Decode(ConstBytes bytes);
    // Bytes 2 to 128 alone; the disk-label queue reuses them.
    void EncodeBody(Bytes bytes) const;
    void DecodeBody(ConstBytes bytes);

    friend bool operator==(const VolRecord&, const VolRecord&) = default;
};

}  // namespace store
