#pragma once
// String-table numbers of the View Disk dialogs' texts (resources/diskview.rc).

#include "platform/win/win_types.h"

namespace diskview::message {

// Shared captions (resources/main.rc).
inline constexpr win::StringId CaptionWarning = 5;
inline constexpr win::StringId CaptionError = 9;
inline constexpr win::StringId CaptionNotification = 11;

inline constexpr win::StringId LibraryNotFound = 8101;    // "Library Not Found"
inline constexpr win::StringId NoCorrespondent = 8102;    // "Status shows that this Repository has been mailed ..."
inline constexpr win::StringId NothingSelected = 8103;    // "You didn't select any files or directories ..."
inline constexpr win::StringId MoveCopyActive = 8104;     // "A Move or Copy involving this disk is active. ..."
inline constexpr win::StringId ViewDiskTitle = 8105;      // "View Disk"
inline constexpr win::StringId ThreeAndAHalfInch = 8106;  // "3.5"
inline constexpr win::StringId FiveAndAQuarterInch = 8107;  // "5.25"


// Moving and copying.
inline constexpr win::StringId MoveCopyPending = 911;         // "You already have a Move/Copy in progress. ..." (tree.rc)
inline constexpr win::StringId CancelCopyText = 8201;         // "Cancel Copy"
inline constexpr win::StringId RemoveIgnoredForCopy = 8202;   // "The remove option is valid only with the move command. ..."
inline constexpr win::StringId DestinationNotScanned = 8203;  // "Destination not scanned; ..."
inline constexpr win::StringId OneDestinationDirectory = 8204;
inline constexpr win::StringId OnlyOneDirectory = 8205;       // "Only one item can be selected and that must be a directory."
inline constexpr win::StringId NoWorkDirectory = 8206;        // "Unable to create the temporary work dir:"
inline constexpr win::StringId NoTransferMemory = 8207;
inline constexpr win::StringId NoTransferSpace = 8208;
inline constexpr win::StringId NoOutputFile = 8209;           // "Unable to open file for output: "
inline constexpr win::StringId BypassOrTerminate = 8210;
inline constexpr win::StringId NoInputFile = 8211;            // "Unable to open file for input: "
inline constexpr win::StringId CopyFailed = 8212;             // "Unable to move/copy "
inline constexpr win::StringId PartialCopyRemoved = 8214;     // "DW removed the incomplete copy; ..."
inline constexpr win::StringId SourcesStay = 8215;            // "These files were copied but could not be removed ..."
inline constexpr win::StringId SourceDirectoryStays = 8213;   // "Unable to remove directory. ..."

// Erasing.
inline constexpr win::StringId UnableToErase = 8220;          // "Unable to Erase: "
inline constexpr win::StringId EraseFileNotFound = 8221;
inline constexpr win::StringId ErasePathNotFound = 8222;
inline constexpr win::StringId EraseAccessDenied = 8223;
inline constexpr win::StringId EraseTooManyFiles = 8224;
inline constexpr win::StringId EraseLowMemory = 8225;
inline constexpr win::StringId EraseCancelled = 8226;
inline constexpr win::StringId EraseReadError = 8227;
inline constexpr win::StringId EraseWriteError = 8228;
inline constexpr win::StringId EraseFailed = 8229;
inline constexpr win::StringId UnableToRemove = 8230;         // "Unable to remove #"

// Opening files.
inline constexpr win::StringId NoEditor = 8240;
inline constexpr win::StringId EditorNotLoaded = 8241;        // "Unable to load your EDITOR:  "
inline constexpr win::StringId ProgramPassedFileOn = 8242;
inline constexpr win::StringId WriteBackFailed = 8243;
inline constexpr win::StringId ChangesKept = 8244;           // "The changes are kept in "
inline constexpr win::StringId CopyNotPlain = 8245;           // "The copy given to the program is no longer ..."
inline constexpr win::StringId NoCacheFolder = 8246;          // "DW cannot make its private copies in "
inline constexpr win::StringId CacheFolderNotOwn = 8247;      // ": it must be a folder of yours, not a link."
inline constexpr win::StringId CopyLeftAsItIs = 8248;         // "It is left as it is: "


// The duplicate dialog.
inline constexpr win::StringId NoNewName = 8250;
inline constexpr win::StringId DeviceNameTaken = 8251;       // "DOS keeps this name for a device. ..."

// The hard-disk move and copy.
inline constexpr win::StringId NoListElement = 8260;
inline constexpr win::StringId NoSourcePath = 8261;
inline constexpr win::StringId InvalidPath = 8262;            // "is an invalid path."
inline constexpr win::StringId FoldersTooDeep = 8263;         // "These folders lie deeper than ..."
inline constexpr win::StringId UnfinishedMove = 8270;         // "A single-drive move did not finish ..."
inline constexpr win::StringId PutOnDestination = 8271;       // "Put them on the destination disk "
inline constexpr win::StringId PutBackOnSource = 8272;        // "Put them back on the source disk "
inline constexpr win::StringId NoLeavesThem = 8273;           // "No leaves them in "
inline constexpr win::StringId FilesStayInWork = 8274;        // "These files could not be put on the disk ..."
inline constexpr win::StringId UpdateChangedDisks = 8275;     // "DW was ended while a file job worked ..."
inline constexpr win::StringId EditedCopyLeft = 8276;         // "DW was ended while a program worked on ..."
inline constexpr win::StringId WriteItBack = 8277;            // "Write it back to "
inline constexpr win::StringId NoKeepsIt = 8278;              // "No keeps it where it is."

}  // namespace diskview::message
