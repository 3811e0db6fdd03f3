#pragma once
// The texts an export shows for a file record's fields: the directory from
// the root ("\DOCS\LETTERS", "\" for the root), the date and time in ISO
// 8601 ("1993-01-05T14:30:00"), the attributes as letters, and every text of
// the catalogue spelled in UTF-8 from the DOS code page, as the host drives
// spell names.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/record_glance.h"

namespace exporting {

// A file record's fields, viewed in its bytes (code-page texts).
struct FileView {
    std::string_view directory;  // as stored: " :\DOCS"
    std::string_view name;
    std::string_view comment;
    std::int32_t size = 0;
    std::uint32_t dateTime = 0;
    std::uint8_t attributes = 0;

    static FileView Of(store::ConstBytes record) {
        namespace glance = store::glance;
        return {glance::FileDirectory(record), glance::FileName(record), glance::FileComment(record),
                glance::FileSize(record), glance::FileDateTime(record), glance::FileAttributes(record)};
    }
};

// The directory without the blank and colon that stand for the drive.
std::string_view DirectoryFromRoot(std::string_view stored);
// "YYYY-MM-DDTHH:MM:SS"; "" when the packed value is no date (month or day 0
// or past the month's end, such as February 29 of 1993, a time past
// 23:59:59).
void AppendIsoDateTime(std::uint32_t dateTime, std::string& out);
// The set attributes as letters in the order R H S V D A ("A", "RA", "D").
void AppendAttributeLetters(std::uint8_t attributes, std::string& out);
// Code page to UTF-8.
void AppendText(std::string_view codePageText, std::string& out);

}  // namespace exporting
