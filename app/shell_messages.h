#pragma once
// String-table numbers of the application shell's own messages (texts in
// resources/app.rc); the shared captions are in shared/messages.h.

#include "platform/win/win_types.h"

namespace app::message {

inline constexpr win::StringId SecondInstance = 52;
inline constexpr win::StringId NoActiveLibraries = 865;
inline constexpr win::StringId HookLibraryMissing = 914;
inline constexpr win::StringId NotOnHardDisk = 915;
// Texts of the shell that come without a number of their own.
inline constexpr win::StringId AcceleratorsMissing = 3900;
inline constexpr win::StringId WindowTitle = 3901;  // "Diskwright"
inline constexpr win::StringId InstanceLockUnavailable = 3902;  // the lock file and the reason fill it
inline constexpr win::StringId StartDirectoryNotDos = 3903;
inline constexpr win::StringId SettingsNotWritten = 3904;     // the start directory fills it
inline constexpr win::StringId AutomaticBackupSkipped = 3905;  // the damaged files fill it

}  // namespace app::message
