#include "store/disk_label_record.h"

#include <utility>

namespace store {

DiskLabelRecord DiskLabelRecord::FromDisk(const VolRecord& disk, std::string libraryName,
                                          std::string boxName, std::string binName) {
    DiskLabelRecord entry;
    entry.disk = disk;
    entry.disk.level = std::uint8_t(Level::Disk);
    entry.disk.drive.clear();
    entry.disk.scanned = 0;
    entry.libraryName = std::move(libraryName);
    entry.boxName = std::move(boxName);
    entry.binName = std::move(binName);
    return entry;
}

void DiskLabelRecord::Encode(Bytes bytes) const {
    PutUint16(bytes, 0, TypeId);                   // 0: type id
    disk.EncodeBody(bytes);                        // 2-128: the disk's record body
    PutText(bytes, 129, NameWidth, libraryName);   // 129: library name
    PutText(bytes, 150, NameWidth, boxName);       // 150: box name
    PutText(bytes, 171, NameWidth, binName);       // 171: bin name
}

DiskLabelRecord DiskLabelRecord::Decode(ConstBytes bytes) {
    DiskLabelRecord entry;
    entry.disk.DecodeBody(bytes);
    entry.libraryName = GetText(bytes, 129, NameWidth);
    entry.boxName = GetText(bytes, 150, NameWidth);
    entry.binName = GetText(bytes, 171, NameWidth);
    return entry;
}

}  // namespace store
