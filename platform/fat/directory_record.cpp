#include "platform/fat/directory_record.h"

#include <algorithm>

#include "platform/fat/little_endian.h"

namespace fat {

SlotKind KindOfSlot(const std::uint8_t* slot)
{
    if (slot[0] == 0x00)
        return SlotKind::End;
    if (slot[0] == DeletedSlotMark)
        return SlotKind::Deleted;
    if ((slot[11] & 0x3F) == LongNamePartAttributes)
        return SlotKind::LongNamePart;
    return SlotKind::InUse;
}

DirectoryRecord DecodeRecord(const std::uint8_t* slot)
{
    DirectoryRecord r;
    std::copy(slot, slot + 11, r.name.begin());   // 0: name (8) and extension (3)
    if (r.name[0] == LeadingE5StandIn)
        r.name[0] = DeletedSlotMark;
    r.attributes = slot[11];                       // 11: attributes
    r.caseFlags = slot[12];                        // 12: lower-case flags of later systems
    r.createTenths = slot[13];                     // 13: creation time, 10 ms units
    r.createTime = LoadU16(slot + 14);             // 14: creation time
    r.createDate = LoadU16(slot + 16);             // 16: creation date
    r.accessDate = LoadU16(slot + 18);             // 18: last access date
    r.clusterHigh = LoadU16(slot + 20);            // 20: high word of the first cluster (FAT32)
    r.writeTime = LoadU16(slot + 22);              // 22: time of last write
    r.writeDate = LoadU16(slot + 24);              // 24: date of last write
    r.firstCluster = LoadU16(slot + 26);           // 26: first cluster
    r.size = LoadU32(slot + 28);                   // 28: size in bytes
    return r;
}

void EncodeRecord(const DirectoryRecord& r, std::uint8_t* slot)
{
    std::copy(r.name.begin(), r.name.end(), slot);  // 0: name and extension
    if (slot[0] == DeletedSlotMark)
        slot[0] = LeadingE5StandIn;
    slot[11] = r.attributes;                        // 11
    slot[12] = r.caseFlags;                         // 12
    slot[13] = r.createTenths;                      // 13
    StoreU16(slot + 14, r.createTime);              // 14
    StoreU16(slot + 16, r.createDate);              // 16
    StoreU16(slot + 18, r.accessDate);              // 18
    StoreU16(slot + 20, r.clusterHigh);             // 20
    StoreU16(slot + 22, r.writeTime);               // 22
    StoreU16(slot + 24, r.writeDate);               // 24
    StoreU16(slot + 26, r.firstCluster);            // 26
    StoreU32(slot + 28, r.size);                    // 28
}

std::uint8_t LongNameChecksum(const std::uint8_t* storedName)
{
    std::uint8_t sum = 0;
    for (int i = 0; i < 11; ++i)
        sum = std::uint8_t(((sum & 1) << 7) + (sum >> 1) + storedName[i]);
    return sum;
}

}  // namespace fat
