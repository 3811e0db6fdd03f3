#pragma once
// String-table numbers of the help engine's own texts (resources/app.rc),
// with the English text used when the table lacks them.

#include <string>

#include "platform/win/win_types.h"

namespace help::message {

inline constexpr win::StringId HelpCaption = 3910;        // "Diskwright Help"
inline constexpr win::StringId CannotOpenFile = 3911;     // "Cannot open the help file "
inline constexpr win::StringId DamagedFile = 3912;        // "The help file is damaged: "
inline constexpr win::StringId NoSuchTopic = 3913;        // "The help file has no topic for context "
inline constexpr win::StringId ContentsButton = 3914;     // "&Contents"
inline constexpr win::StringId BackButton = 3915;         // "&Back"
inline constexpr win::StringId CloseButton = 3916;        // "Close"

// The text of a number, or the fallback when the table has none.
std::string Text(win::StringId id);

}  // namespace help::message
