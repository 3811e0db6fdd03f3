#pragma once
// String-table numbers of the repository dialogs' messages (texts in
// resources/repodlg.rc) and the shared captions they use.

#include "platform/win/win_types.h"

namespace repodlg::message {

inline constexpr win::StringId CaptionWarning = 5;        // "Warning!"
inline constexpr win::StringId CaptionError = 9;          // "Error"
inline constexpr win::StringId CaptionNotification = 11;  // "Notification"

// A New dialog's data file is not open.
inline constexpr win::StringId LibraryFileNotOpen = 69;
inline constexpr win::StringId BoxFileNotOpen = 48;
inline constexpr win::StringId BinFileNotOpen = 57;

// No name was given.
inline constexpr win::StringId ProvideLibraryName = 10;
inline constexpr win::StringId ProvideBoxName = 14;
inline constexpr win::StringId ProvideBinName = 53;

// The repository could not be made.
inline constexpr win::StringId DuplicateLibraryName = 20;
inline constexpr win::StringId NoMemoryForLibrary = 12;
inline constexpr win::StringId NoMemoryForBox = 16;
inline constexpr win::StringId NoMemoryForBin = 58;
inline constexpr win::StringId CannotWriteBox = 49;
inline constexpr win::StringId CannotWriteBin = 56;

// The View dialogs.
inline constexpr win::StringId ConfirmDeletion = 126;     // "Please confirm the deletion of the "
inline constexpr win::StringId DeletionKindBox = 4101;    // "Box, "
inline constexpr win::StringId DeletionKindBin = 4102;    // "Bin, "
inline constexpr win::StringId DeletionKindDisk = 4103;   // "Vol, "
inline constexpr win::StringId NoLineSelected = 876;
inline constexpr win::StringId NoLineSelectedToDelete = 880;
inline constexpr win::StringId LibraryNotFound = 104;     // resources/store.rc

}  // namespace repodlg::message
