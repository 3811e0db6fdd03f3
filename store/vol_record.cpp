#include "store/vol_record.h"

namespace store {

void VolRecord::EncodeBody(Bytes bytes) const {
    EncodeHead(bytes);                              // 2-84: identifier ... colour
    PutInt32(bytes, 85, libraryId);                 // 85: identifier of the library
    PutInt32(bytes, 89, boxId);                     // 89: identifier of the box
    PutInt32(bytes, 93, binId);                     // 93: identifier of the bin
    PutInt32(bytes, 97, capacity);                  // 97: capacity in bytes
    PutInt32(bytes, 101, freeSpace);                // 101: free space in bytes
    PutUint8(bytes, 105, sizeCode);                 // 105: size code
    PutText(bytes, 106, LabelWidth, label);         // 106: volume label
    PutInt32(bytes, 118, correspondentPosition);    // 118: CorRecord position
    PutInt32(bytes, 122, ticklerPosition);          // 122: TicklerRecord position
    PutText(bytes, 126, DriveWidth, drive);         // 126: drive letter
    PutUint8(bytes, 128, scanned);                  // 128: scanned flag
}

void VolRecord::DecodeBody(ConstBytes bytes) {
    DecodeHead(bytes);
    libraryId = GetInt32(bytes, 85);
    boxId = GetInt32(bytes, 89);
    binId = GetInt32(bytes, 93);
    capacity = GetInt32(bytes, 97);
    freeSpace = GetInt32(bytes, 101);
    sizeCode = GetUint8(bytes, 105);
    label = GetText(bytes, 106, LabelWidth);
    correspondentPosition = GetInt32(bytes, 118);
    ticklerPosition = GetInt32(bytes, 122);
    drive = GetText(bytes, 126, DriveWidth);
    scanned = GetUint8(bytes, 128);
}

void VolRecord::Encode(Bytes bytes) const {
    PutUint16(bytes, 0, TypeId);  // 0: type id
    EncodeBody(bytes);            // 2-128
}

VolRecord VolRecord::Decode(ConstBytes bytes) {
    VolRecord record;
    record.DecodeBody(bytes);
    return record;
}

}  // namespace store
