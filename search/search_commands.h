#pragma once
// The Search menu's commands as the main window runs them: 208 by name,
// 209 by comment, 210 by label, 211 by file name, 212 by space, 213 by
// date, 214 for mailed disks. Each runs its dialog modally over the main
// window once the library, box, bin, disk and file data files are all open
// (each one closed is opened; when one stays closed, no dialog comes).
//
//   search::RunSearchCommand(211);
//
// Floor 9: search/ stands on print/, disk/, tree/ and below; only app/ uses
// it.

namespace search {

void RunSearchCommand(int command);

}  // namespace search
