#pragma once
// String-table numbers of the correspondents' and the mailer's messages
// (texts in resources/mail.rc; the shared ones in the resources named).

#include "platform/win/win_types.h"
#include "shared/messages.h"

namespace mail::message {

// The shared captions (shared/messages.h).
using shared::message::CaptionWarning;
using shared::message::CaptionError;
using shared::message::CaptionNotification;

// Shared with the repository tree (resources/tree.rc) and the store.
inline constexpr win::StringId NoRepositoriesSelected = 19;
inline constexpr win::StringId CannotOpenCorrespondents = 35;  // "Unable to open or create DWCOR.DAT. "
inline constexpr win::StringId CorrespondentsEmpty = 94;
inline constexpr win::StringId SelectDisksToMail = 870;
inline constexpr win::StringId DiskNotFound = 872;
inline constexpr win::StringId SelectADisk = 874;

// The correspondents.
inline constexpr win::StringId CannotWriteCorrespondent = 91;
inline constexpr win::StringId CorrespondentDiskFull = 92;
inline constexpr win::StringId NoCorrespondentSelected = 867;
inline constexpr win::StringId FirstAndLastNameNeeded = 871;

// The mailer and the tickler.
inline constexpr win::StringId SelectACorrespondent = 22;
inline constexpr win::StringId ActivateTickler = 866;
inline constexpr win::StringId NotAllCorrespondentsShown = 868;
inline constexpr win::StringId NotAllCorrespondentsShownMemory = 869;
inline constexpr win::StringId AlreadyMailed = 910;
inline constexpr win::StringId Unknown = 5001;
inline constexpr win::StringId CannotWriteTickler = 5002;
inline constexpr win::StringId DamagedTickler = 5003;
inline constexpr win::StringId DamagedCorrespondents = 5004;

}  // namespace mail::message
