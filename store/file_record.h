#pragma once
// FileRecord: one file or directory entry of a disk in DWFILES.DAT
// (type id 2000, 164 bytes).

#include <string>

#include "store/byte_fields.h"
#include "store/record_codes.h"

namespace store {

struct FileRecord {
    static constexpr std::uint16_t TypeId = 2000;
    static constexpr std::size_t Length = 164;
    static constexpr DeletedRecords Deleted = DeletedRecords::AlwaysSkip;
    // " :\PATH": a blank for the drive letter, a colon, the path from the root.
    static constexpr std::size_t DirectoryWidth = 68;
    static constexpr std::size_t NameWidth = 13;     // 8.3 name
    static constexpr std::size_t CommentWidth = 51;  // at most 50 characters

    std::int32_t libraryId = 0;
    std::int32_t boxId = 0;
    std::int32_t binId = 0;
    std::int32_t diskId = 0;
    std::int32_t position = 0;
    RecordStatus status = RecordStatus::Active;
    std::string directory;
    std::string name;
    std::int32_t size = 0;
    std::string comment;
    std::uint32_t dateTime = 0;  // DOS packed date (high word) and time (low word)
    std::uint8_t attributes = 0;

    void Encode(Bytes bytes) const;
    static FileRecord Decode(ConstBytes bytes);
    // Makes a record's bytes, in place, what decoding them, marking the
    // record deleted at `position` and encoding it would write: the position
    // and status, and each text field cleared after its text. A deletion
    // of many records (a repository's files) then decodes none of them.
    static void MarkDeletedInPlace(Bytes bytes, std::int32_t position);

    friend bool operator==(const FileRecord&, const FileRecord&) = default;
};

}  // namespace store
