#include "store/file_record.h"

namespace store {

void FileRecord::Encode(Bytes bytes) const {
    PutUint16(bytes, 0, TypeId);                       // 0: type id
    PutInt32(bytes, 2, libraryId);                     // 2: identifier of the library
    PutInt32(bytes, 6, boxId);                         // 6: identifier of the box
    PutInt32(bytes, 10, binId);                        // 10: identifier of the bin
    PutInt32(bytes, 14, diskId);                       // 14: identifier of the disk
    PutInt32(bytes, 18, position);                     // 18: position
    PutUint8(bytes, 22, std::uint8_t(status));         // 22: status
    PutText(bytes, 23, DirectoryWidth, directory);     // 23: directory
    PutText(bytes, 91, NameWidth, name);               // 91: file name
    PutInt32(bytes, 104, size);                        // 104: size in bytes
    PutText(bytes, 108, CommentWidth, comment);        // 108: comment
    PutUint32(bytes, 159, dateTime);                   // 159: packed date and time
    PutUint8(bytes, 163, attributes);                  // 163: attribute byte
}

FileRecord FileRecord::Decode(ConstBytes bytes) {
    FileRecord record;
    record.libraryId = GetInt32(bytes, 2);
    record.boxId = GetInt32(bytes, 6);
    record.binId = GetInt32(bytes, 10);
    record.diskId = GetInt32(bytes, 14);
    record.position = GetInt32(bytes, 18);
    record.status = RecordStatus(GetUint8(bytes, 22));
    record.directory = GetText(bytes, 23, DirectoryWidth);
    record.name = GetText(bytes, 91, NameWidth);
    record.size = GetInt32(bytes, 104);
    record.comment = GetText(bytes, 108, CommentWidth);
    record.dateTime = GetUint32(bytes, 159);
    record.attributes = GetUint8(bytes, 163);
    return record;
}

void FileRecord::MarkDeletedInPlace(Bytes bytes, std::int32_t position) {
    PutInt32(bytes, 18, position);
    PutUint8(bytes, 22, std::uint8_t(RecordStatus::Deleted));
    ClearAfterText(bytes, 23, DirectoryWidth);
    ClearAfterText(bytes, 91, NameWidth);
    ClearAfterText(bytes, 108, CommentWidth);
}

}  // namespace store
