#pragma once
// What a failed step of Erase says and whether Erase goes on, chosen by the
// DOS error.

#include "platform/dos/dos_types.h"
#include "platform/win/win_types.h"

namespace diskview {

struct EraseFailure {
    win::StringId text = 0;
    bool goesOn = false;  // exclamation and the next file; otherwise stop icon and the end of Erase
};

// Clearing the file's attributes failed: not found (2), no path (3) and
// access denied (5) go on; too many open files and low memory end Erase with
// their own texts, any other error (a floppy that cannot be read or written
// included: the deletion step is the one that names those) with "DW will
// cancel the operation.".
EraseFailure AttributeFailure(dos::DosError error);

// Deleting the file failed: a read error of the floppy (100) or a write
// error (101) ends Erase; any other error goes on with the next file.
EraseFailure DeleteFailure(dos::DosError error);

}  // namespace diskview
