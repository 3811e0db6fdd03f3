#pragma once
// String-table numbers of the application shell's messages and the shared
// captions (texts in resources/app.rc).

#include "platform/win/win_types.h"

namespace app::message {

inline constexpr win::StringId LowMemoryQuestion = 4;        // "Memory is running low. ..."
inline constexpr win::StringId CaptionWarning = 5;            // "Warning!"
inline constexpr win::StringId CaptionAction = 6;             // "Action?"
inline constexpr win::StringId CaptionTermination = 7;        // "Termination!"
inline constexpr win::StringId CaptionError = 9;              // "Error"
inline constexpr win::StringId CaptionNotification = 11;      // "Notification"
inline constexpr win::StringId SecondInstance = 52;
inline constexpr win::StringId CannotOpenMailLabels = 90;
inline constexpr win::StringId CannotOpenDiskLabels = 108;
inline constexpr win::StringId NoActiveLibraries = 865;
inline constexpr win::StringId GeneralHalt = 877;
inline constexpr win::StringId LowMemoryHalt = 879;
inline constexpr win::StringId HookLibraryMissing = 914;
inline constexpr win::StringId NotOnHardDisk = 915;
// Texts of the shell that come without a number of their own.
inline constexpr win::StringId AcceleratorsMissing = 3900;
inline constexpr win::StringId WindowTitle = 3901;  // "Diskwright"

}  // namespace app::message
