#pragma once
// String-table numbers of the disk cataloguing messages (texts in
// resources/disk.rc). The View Disk dialogs and the file operations show
// several of them too.

#include "platform/win/win_types.h"

namespace disk::message {

// Shared captions (resources/main.rc).
inline constexpr win::StringId CaptionError = 9;
inline constexpr win::StringId CaptionNotification = 11;
inline constexpr win::StringId CaptionWarning = 5;

// A file record could not be written.
inline constexpr win::StringId CannotWriteFiles = 80;
// The comment of the marker file in an empty directory.
inline constexpr win::StringId MarkerComment = 128;
// The file record file could be neither opened nor created (the store's text).
inline constexpr win::StringId CannotOpenFiles = 34;

// The drive and label checks.
inline constexpr win::StringId CaptionInvalidDisk = 7001;    // "Invalid disk or drive!"
inline constexpr win::StringId NoDiskMounted = 7002;
inline constexpr win::StringId CaptionNeedsLabel = 7003;     // "Disk needs DOS label!"
inline constexpr win::StringId LabelNeeded = 7004;
inline constexpr win::StringId LabelDiffers = 7005;
inline constexpr win::StringId CaptionWaitingForMount = 7006;  // "Waiting for Disk Mount."
inline constexpr win::StringId PleaseMountDisk = 7007;       // "Please mount disk #"
inline constexpr win::StringId OnDrive = 7008;               // "on drive #."
inline constexpr win::StringId SelectMountDrive = 7009;

// The New Disk dialog and the scan.
inline constexpr win::StringId DiskFileNotOpened = 7020;
inline constexpr win::StringId NameTheDisk = 7021;
inline constexpr win::StringId SpecifyDiskSize = 7022;
inline constexpr win::StringId NoDiskInDrive = 7023;
inline constexpr win::StringId SpecifyMethod = 7024;
inline constexpr win::StringId CannotCreateDisk = 7025;
inline constexpr win::StringId ProcessCanceled = 7026;
// The floppy was taken out or replaced while it was read.
inline constexpr win::StringId DiskChangedDuringScan = 7027;
inline constexpr win::StringId DiskChangedDuringUpdate = 7031;
// What a scan or update could not read: the heading, one line per place
// ("A:\SUB" and this text), and what is left after the first few.
inline constexpr win::StringId NotAllRead = 7028;
inline constexpr win::StringId UnreadDosError = 7029;
inline constexpr win::StringId MoreUnread = 7030;
inline constexpr win::StringId NotAllReadForUpdate = 7032;
inline constexpr win::StringId EmptyDirectoriesUnmarked = 7033;

// Texts chosen by a DOS error.
inline constexpr win::StringId FileNotFound = 7040;          // "File Not Found."
inline constexpr win::StringId InvalidPath = 7041;           // "Invalid Path."
inline constexpr win::StringId AccessDenied = 7042;          // "Access Denied."
inline constexpr win::StringId CannotRemoveDirectory = 7043;
inline constexpr win::StringId CannotModifyAttributes = 7044;
inline constexpr win::StringId CannotErase = 7045;           // "Unable to erase #"

// The free-position file.
inline constexpr win::StringId CannotOpenPositions = 7060;
inline constexpr win::StringId CannotWritePositions = 7061;

}  // namespace disk::message
