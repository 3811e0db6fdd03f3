#pragma once
// String-table numbers of the repository tree's messages (texts in
// resources/tree.rc) and the shared captions it uses.

#include "platform/win/win_types.h"
#include "shared/messages.h"

namespace tree::message {

using shared::message::CaptionWarning;
using shared::message::CaptionError;
using shared::message::CaptionNotification;

inline constexpr win::StringId CannotCreateObject = 8;   // "Unable to create object. " + name + "."

// Expanding a repository that holds nothing.
inline constexpr win::StringId LibraryHoldsNoBoxes = 41;
inline constexpr win::StringId BoxHoldsNoBins = 42;
inline constexpr win::StringId BinHoldsNoDisks = 43;
inline constexpr win::StringId DiskHoldsNoFiles = 44;

inline constexpr win::StringId NothingSelectedForDeletion = 45;
inline constexpr win::StringId ExpandedCannotBeViewed = 65;
inline constexpr win::StringId DeleteMailedQuestion = 95;

// Moving repositories.
inline constexpr win::StringId LibraryCannotMove = 17;
inline constexpr win::StringId MixedLevelsCannotMove = 18;
inline constexpr win::StringId NoRepositoriesSelected = 19;
inline constexpr win::StringId MoveListMissing = 21;
inline constexpr win::CommandId CancelMoveCommand = 160;  // the menu-bar item of a pending move
inline constexpr win::StringId CancelMoveText = 4200;     // "Cancel Move"
inline constexpr win::StringId BoxOnlyToLibrary = 882;
inline constexpr win::StringId BinOnlyToBox = 883;
inline constexpr win::StringId DiskOnlyToBin = 884;

}  // namespace tree::message
