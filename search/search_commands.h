#pragma once
// The Search menu's commands as the main window runs them: 208 by name,
// 209 by comment, 210 by label, 211 by file name, 212 by space, 213 by
// date, 214 for mailed disks. Each runs its dialog modally over the main
// window once the library, box, bin, disk and file data files are all open
// (each one closed is opened; when one stays closed, no dialog comes).
//
//   search::RunSearchCommand(211);
//
// Floor 9: search/ stands on print/, disk/, tree/ and below; app/ uses it,
// export/ its lines_export.h, and command_line/ the rules the searches match
// by (dw_search_rules: search_text.h, date_value.h, list_order.h).

namespace search {

void RunSearchCommand(int command);

}  // namespace search
