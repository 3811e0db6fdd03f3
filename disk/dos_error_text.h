#pragma once
// The texts a failed file or directory operation on a floppy shows, chosen
// by the DOS error.

#include "platform/dos/dos_types.h"
#include "platform/win/win_types.h"

namespace disk {

// Changing attributes: 3 "Invalid Path.", 5 "Access Denied.", any other
// "Unable to modify file attributes.".
win::StringId AttributeErrorText(dos::DosError error);

// Removing a directory: 2 "File Not Found.", 3 "Invalid Path.", 5 "Access
// Denied.", any other "Unable to remove the current directory.".
win::StringId RemoveDirectoryErrorText(dos::DosError error);

}  // namespace disk
