#pragma once
// String-table numbers of the search dialogs' messages (texts in
// resources/search.rc unless another file is named) and their captions.

#include "platform/win/win_types.h"
#include "shared/messages.h"

namespace search::message {

using shared::message::CaptionError;
using shared::message::CaptionNotification;

inline constexpr win::StringId NoSearchTarget = 875;  // "You forgot to specify the search target."
inline constexpr win::StringId NothingFound = 881;    // "Nothing matching your search criteria was found."
inline constexpr win::StringId NoLineSelected = 876;  // resources/repodlg.rc
inline constexpr win::StringId NumbersOnly = 913;     // "This function requires only numeric values."
inline constexpr win::StringId DiskNotFound = 872;    // resources/store.rc

}  // namespace search::message
