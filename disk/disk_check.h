#pragma once
// The checks every operation on a floppy starts with: the chosen drive holds
// a readable, formatted disk with a DOS volume label and, when a catalogued
// disk is expected, the label equals the one recorded for it. The checks
// show their own message boxes and answer yes or no; on no the caller
// abandons its operation. Nothing is written.

#include <string>
#include <string_view>

#include "platform/win/window.h"

namespace disk {

class DiskNode;

// Checks the floppy in the drive named by the first character of
// `driveText` ("A"), for `disk` (its recorded label must match, case
// included) or, with no disk, for a new one (a label must only exist).
//   no disk or not formatted: "Invalid disk or drive!" / "The specified drive
//     does not have a disk mounted or that disk is not formatted." (stop, OK)
//   no label: "Disk needs DOS label!" (stop, OK/Cancel); OK checks again
//     from the start, Cancel answers no
//   another label: "Invalid disk or drive!" / "The label on the mounted disk
//     does not match DW's recorded label." (stop, OK)
// Each box comes after a beep and belongs to `owner`. The current drive and
// directories are the same afterwards, whatever the outcome.
bool CheckDiskInDrive(const DiskNode* disk, std::string_view driveText, const win::Window* owner);

// The same check with the expected label given directly (nullptr: a new disk).
bool CheckLabelInDrive(const std::string* recordedLabel, std::string_view driveText, const win::Window* owner);

}  // namespace disk
