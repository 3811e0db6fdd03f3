#pragma once
// String-table numbers of the mail labels' messages (texts in
// resources/print_mail.rc, the shared ones where named) and the menu
// commands whose graying follows the queue.

#include "platform/win/win_types.h"
#include "shared/messages.h"

namespace print::mail_label_message {

using shared::message::CaptionWarning;
using shared::message::CaptionError;
using shared::message::CaptionNotification;

inline constexpr win::StringId CannotOpenQueue = 90;  // resources/app.rc
inline constexpr win::StringId NothingToPrint = 109;
inline constexpr win::StringId CannotEraseQueue = 885;
inline constexpr win::StringId CannotWriteQueue = 5010;
inline constexpr win::StringId DamagedQueue = 5011;
inline constexpr win::StringId NoLayout = 5012;

inline constexpr int PrintMailLabelsCommand = 7;
inline constexpr int ClearLabelsCommand = 9;

}  // namespace print::mail_label_message
