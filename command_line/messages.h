#pragma once
// The command line's texts (string table 6100-6115, and the date messages
// 23-27 the dialogs show) and how they reach the terminal: on standard
// error, after "diskwright: ", with each '#' of the text replaced by the
// next fill.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/win/win_types.h"

namespace command_line {

namespace text {
inline constexpr win::StringId Usage = 6100;
inline constexpr win::StringId Version = 6101;
inline constexpr win::StringId Damaged = 6102;
inline constexpr win::StringId UnableToRead = 6103;
inline constexpr win::StringId UnknownArgument = 6104;
inline constexpr win::StringId NeedsValue = 6105;
inline constexpr win::StringId UnknownFormat = 6106;
inline constexpr win::StringId NoSuchPlace = 6107;
inline constexpr win::StringId PlaceTooDeep = 6108;
inline constexpr win::StringId UnableToWrite = 6109;
inline constexpr win::StringId BadStartDirectory = 6110;
inline constexpr win::StringId FindNeedsCriterion = 6111;
inline constexpr win::StringId OneDateOnly = 6112;
inline constexpr win::StringId GivenTwice = 6113;
inline constexpr win::StringId ExportNeedsFormat = 6114;
inline constexpr win::StringId OutputIsDataFile = 6115;
}  // namespace text

// The text with its '#' marks filled in order.
std::string Filled(win::StringId id, std::initializer_list<std::string_view> fills = {});
// Writes the filled text as one line on standard error.
void Complain(win::StringId id, std::initializer_list<std::string_view> fills = {});

}  // namespace command_line
