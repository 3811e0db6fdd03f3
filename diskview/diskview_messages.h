#pragma once
// String-table numbers of the View Disk dialogs' texts (resources/diskview.rc).

#include "platform/win/win_types.h"

namespace diskview::message {

// Shared captions (resources/main.rc).
inline constexpr win::StringId CaptionError = 9;
inline constexpr win::StringId CaptionNotification = 11;

inline constexpr win::StringId LibraryNotFound = 8101;    // "Library Not Found"
inline constexpr win::StringId NoCorrespondent = 8102;    // "Status shows that this Repository has been mailed ..."
inline constexpr win::StringId NothingSelected = 8103;    // "You didn't select any files or directories ..."
inline constexpr win::StringId MoveCopyActive = 8104;     // "A Move or Copy involving this disk is active. ..."
inline constexpr win::StringId ViewDiskTitle = 8105;      // "View Disk"
inline constexpr win::StringId ThreeAndAHalfInch = 8106;  // "3.5"
inline constexpr win::StringId FiveAndAQuarterInch = 8107;  // "5.25"

}  // namespace diskview::message
