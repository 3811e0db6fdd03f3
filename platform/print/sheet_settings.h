#pragma once
// The sheet size the user chose last, for labels and for listings, kept
// between runs in a small file of the program's own beside its drive
// configuration ($XDG_CONFIG_HOME/diskwright/printing, else
// ~/.config/diskwright/printing), since DW.INI's record has no room for it:
//
//   label-sheet=Letter
//   listing-sheet=A4
//
// A missing or unreadable file, an unknown line or value means "not chosen".

#include <optional>
#include <string>

#include "platform/print/printer_driver.h"

namespace printing {

// "Letter" or "A4".
std::string SheetName(Sheet sheet);
std::optional<Sheet> SheetNamed(std::string_view name);

// The file's host path.
std::string SheetSettingsPath();

std::optional<Sheet> RememberedSheet(SheetUse use);
// Writes the file anew (under another name, then renamed); false when it
// could not be written, which costs only the remembering.
bool RememberSheet(SheetUse use, Sheet sheet);

}  // namespace printing
