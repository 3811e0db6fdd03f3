#pragma once
// The resource compiler: reads resource-script text (the .rc files in
// resources/) into a ResourceSet. Strict: anything it does not know is an
// error naming the file and line, and nothing of a failed script is kept.
//
// The language (one statement per construct, comments // and /* */,
// strings in double quotes with \" \\ \n \t \r escapes and "" for a quote,
// numbers decimal or 0x hexadecimal, -1 allowed for static ids; BEGIN/END
// or { }):
//
//   STRINGTABLE BEGIN  5, "Warning!"  9 "Error"  END
//
//   DWMAIN MENU
//   BEGIN
//     POPUP "&Repository"
//     BEGIN
//       MENUITEM "&New\tAlt+N", 110
//       MENUITEM SEPARATOR
//       MENUITEM "Print Disk Labels\tAlt+I", 8, GRAYED
//       POPUP "Correspondents" BEGIN MENUITEM "New\tCtrl+C", 194 END
//     END
//     MENUITEM "&Options", 10
//   END
//
//   DWACCEL ACCELERATORS
//   BEGIN
//     "x", 116, ALT        // the typed character x with Alt
//     "^L", 9              // Control+L's character
//     "H", 118             // the capital letter typed without modifier
//     F1, 107, VIRTKEY     // a key (names of platform/win/keys.h), options SHIFT CONTROL ALT
//   END
//
//   NEWLIBDLG DIALOG 20, 20, 180, 120
//   STYLE POPUP | CAPTION | SYSMENU | MODALFRAME
//   CAPTION "New Library"
//   CLASS "NewLibDlg"            // optional window class name
//   FONT 8, "Helv"
//   BEGIN
//     LTEXT "Name:", -1, 8, 10, 30, 8
//     EDITTEXT 101, 40, 8, 100, 12, AUTOHSCROLL | TABSTOP
//     AUTORADIOBUTTON "Black", 112, 10, 40, 40, 10, GROUP | TABSTOP
//     DEFPUSHBUTTON "OK", 1, 10, 90, 40, 14
//     LISTBOX 181, 10, 20, 100, 80, SORT | EXTENDEDSEL | USETABSTOPS | VSCROLL
//     COMBOBOX 141, 10, 20, 40, 60, DROPDOWNLIST | SORT | VSCROLL
//     ICON "VOLBLACK3IN", -1, 4, 4
//     CONTROL "Black", 112, "Button", AUTORADIOBUTTON | GROUP, 10, 40, 40, 10
//   END
//
//   LIBBLACK BITMAP "libblack.bmp"     AAADWICON ICON "dw.ico"     DWCROSS CURSOR "cross.cur"
//
// Control statements: LTEXT CTEXT RTEXT "text", id, x, y, w, h [, style];
// EDITTEXT LISTBOX COMBOBOX id, x, y, w, h [, style]; PUSHBUTTON
// DEFPUSHBUTTON CHECKBOX AUTOCHECKBOX RADIOBUTTON AUTORADIOBUTTON GROUPBOX
// "text", id, x, y, w, h [, style]; ICON "name", id, x, y [, w, h];
// CONTROL "text", id, "class", style, x, y, w, h with class Button (kind from
// PUSHBUTTON DEFPUSHBUTTON CHECKBOX AUTOCHECKBOX RADIOBUTTON AUTORADIOBUTTON
// GROUPBOX in the style), Edit, Static, ListBox, ComboBox, ProgressBar.
// Style words: those of resource_types.h (GROUP TABSTOP DISABLED ...), joined
// with |; NOT word removes one (NOT TABSTOP).
// Checked: duplicate names, duplicate string ids, duplicate control ids
// within a dialog (static -1 excepted), a negative size, an id above 65535.

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/resource_types.h"

namespace win {

struct ResourceScriptError {
    std::string fileName;
    int line = 0;
    std::string message;
    // "resources/main.rc:12: expected a number for the control id, found \"abc\""
    std::string Describe() const;
};

struct ResourceScriptResult {
    bool ok = false;
    ResourceSet resources;       // when ok
    ResourceScriptError error;   // when not ok
};

// Parses one script. fileName is used in error messages and as the image
// files' base.
ResourceScriptResult ParseResourceScript(std::string_view text, std::string_view fileName);

// Adds every resource of `from` to `into`; a name or string id that `into`
// already holds is an error (returned; `into` is then unchanged).
std::optional<ResourceScriptError> MergeResources(ResourceSet& into, ResourceSet from);

}  // namespace win
