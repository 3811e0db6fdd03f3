#pragma once
// String-table numbers of the shared captions and of the messages the shared
// services show (texts in resources/app.rc).

#include "platform/win/win_types.h"

namespace shared::message {

inline constexpr win::StringId LowMemoryQuestion = 4;        // "Memory is running low. ..."
inline constexpr win::StringId CaptionWarning = 5;            // "Warning!"
inline constexpr win::StringId CaptionAction = 6;             // "Action?"
inline constexpr win::StringId CaptionTermination = 7;        // "Termination!"
inline constexpr win::StringId CaptionError = 9;              // "Error"
inline constexpr win::StringId CaptionNotification = 11;      // "Notification"
inline constexpr win::StringId CannotOpenMailLabels = 90;
inline constexpr win::StringId CannotOpenDiskLabels = 108;
inline constexpr win::StringId GeneralHalt = 877;
inline constexpr win::StringId LowMemoryHalt = 879;
// Added to a message that a program could not be started when it works only
// in a terminal and the desktop has none.
inline constexpr win::StringId NoTerminalForProgram = 3920;

}  // namespace shared::message
