#pragma once
// The lines of a listing: how a disk, a repository header, a correspondent's
// address and a file are written. Each function gives the lines without
// their line ends.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/cor_record.h"
#include "store/file_record.h"

namespace disk {
class DiskNode;
}

namespace tree {
class RepositoryNode;
}

namespace print {

// The text right-aligned in `width` columns (a longer text is kept whole).
std::string RightAligned(std::string_view text, std::size_t width);
std::string RightAligned(std::int64_t number, std::size_t width);

// A blank line holds one blank.
inline constexpr const char* BlankLine = " ";

// How a disk is written where it appears: variant 3 indents its "Mailed To"
// line by six blanks instead of five.
enum class DiskBlockVariant { InRepository = 1, InBin = 2, Alone = 3 };

// "Vol: name Label:LABEL", the comment, capacity and free space, and the
// correspondent the disk was mailed to when its record can be read
// (`mailedTo`, nullopt when there is none).
std::vector<std::string> DiskBlock(const disk::DiskNode& disk, DiskBlockVariant variant,
                                   const std::optional<store::CorRecord>& mailedTo);

// "Lib: name, comment" / "Box: ..." / "Bin: ..." by the node's level.
std::string RepositoryHeader(const tree::RepositoryNode& node);

// The address lines of a correspondent, ending with a blank line.
std::vector<std::string> CorrespondentAddress(const store::CorRecord& correspondent);

// MM/DD/YYYY HH:MM:SS of a packed DOS date (high word) and time (low word).
std::string FileDateTime(std::uint32_t dateTime);
// "RHSA", each letter a "." when its attribute is not set.
std::string FileAttributes(std::uint8_t attributes);
// Five blanks, the name in 13, the size in 11, date and time in 20, the
// attributes in 8, four blanks and the comment.
std::string FileLine(const store::FileRecord& file);

}  // namespace print
