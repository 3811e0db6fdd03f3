#pragma once
// DiskLabelRecord: one queued disk label in DWVLAB.DAT (type id 2700,
// 192 bytes): a disk's record body followed by the names of its library,
// box and bin.

#include <string>

#include "store/vol_record.h"

namespace store {

struct DiskLabelRecord {
    static constexpr std::uint16_t TypeId = 2700;
    static constexpr std::size_t Length = 192;
    static constexpr DeletedRecords Deleted = DeletedRecords::SkipUnlessKeepDeleted;
    static constexpr std::size_t NameWidth = 21;  // at most 20 characters

    VolRecord disk;
    std::string libraryName;
    std::string boxName;
    std::string binName;

    // The entry queued for `disk`: level 4, drive and scanned flag cleared.
    static DiskLabelRecord FromDisk(const VolRecord& disk, std::string libraryName,
                                    std::string boxName, std::string binName);

    void Encode(Bytes bytes) const;
    static DiskLabelRecord Decode(ConstBytes bytes);

    friend bool operator==(const DiskLabelRecord&, const DiskLabelRecord&) = default;
};

}  // namespace store
