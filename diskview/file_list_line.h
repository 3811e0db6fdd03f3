#pragma once
// The lines of a View Disk dialog's file list. A directory line is the
// directory's stored path (" :\GAMES"), three tabs and "<DIR>", with the item
// value -10. A file line is five blanks and the name, the size, the date and
// time with the attributes, and the comment, separated by tabs:
//
//   "     LETTER.TXT\t1234\t1993/05/17 14:03:22 R..A   \tTo the bank"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/list_box.h"
#include "store/file_record.h"

namespace diskview {

// The item value of every directory line.
inline constexpr win::ItemData DirectoryLineValue = -10;
// The stored path of the root directory: a blank for the drive, a colon, a backslash.
inline constexpr std::string_view RootDirectoryPath = " :\\";

// The directory line of a stored path.
std::string DirectoryLine(std::string_view storedPath);

// The file line of a record.
std::string FileLine(const store::FileRecord& record);

// A packed DOS date (high word) and time (low word) as "1993/05/17 14:03:22".
std::string DateTimeText(std::uint32_t dosDateTime);

// "R", "H", "S" and "A" for read-only, hidden, system and archive, each "."
// when clear: "R..A".
std::string AttributeText(std::uint8_t attributes);

// A line's text up to its first tab (a directory line's path).
std::string_view TextBeforeFirstTab(std::string_view line);

// The line with the text after its last tab replaced (a file line's new
// comment); a line without a tab is returned unchanged.
std::string ReplaceAfterLastTab(std::string_view line, std::string_view text);

}  // namespace diskview
