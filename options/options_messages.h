#pragma once
// String-table numbers of the option dialogs' messages and of the wait box's
// texts (resources/options.rc).

#include "platform/win/win_types.h"
#include "shared/messages.h"

namespace options::message {

using shared::message::CaptionError;
inline constexpr win::StringId EditorNotFound = 121;          // "The specified EDITOR does not exist ..."
inline constexpr win::StringId AutoBackupNeedsSave = 909;     // "If you're going to select the Auto Backup ..."

// Texts of the wait box, by the operation that shows it.
inline constexpr win::StringId WaitSingleDriveWriting = 2;    // "Single drive processing. ..."
inline constexpr win::StringId WaitRevalidatingSource = 3;    // "Revalidating the source volume."
inline constexpr win::StringId WaitRevalidatingDestination = 110;  // "Revalidating the destination volume."
inline constexpr win::StringId WaitBackingUp = 886;           // "Backing up DW's data files."
inline constexpr win::StringId WaitRestoring = 889;           // "Restoring DW's data files. ..."

}  // namespace options::message
