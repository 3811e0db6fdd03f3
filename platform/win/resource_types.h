#pragma once
// What a resource script holds, as plain data: the string table, menus,
// accelerator tables, dialog templates with their controls, and the names of
// bitmaps, icons and cursors. The parser (resource_script_parser.h) fills
// these; windows, menus and controls are built from them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/keys.h"
#include "platform/win/win_types.h"

namespace win {

// Style words of dialogs and controls (the words the script uses are in
// brackets). One bit set: a control's kind comes from its statement, the
// style adds to it.
using StyleBits = std::uint32_t;
namespace style {
// every window
inline constexpr StyleBits Group = 1u << 0;        // GROUP: starts a group of controls (radio groups)
inline constexpr StyleBits TabStop = 1u << 1;      // TABSTOP
inline constexpr StyleBits Disabled = 1u << 2;     // DISABLED
inline constexpr StyleBits Hidden = 1u << 3;       // HIDDEN (not VISIBLE)
inline constexpr StyleBits Border = 1u << 4;       // BORDER
inline constexpr StyleBits VerticalScroll = 1u << 5;    // VSCROLL
inline constexpr StyleBits HorizontalScroll = 1u << 6;  // HSCROLL
// dialogs
inline constexpr StyleBits Caption = 1u << 8;      // CAPTION
inline constexpr StyleBits SystemMenu = 1u << 9;   // SYSMENU
inline constexpr StyleBits MinimizeBox = 1u << 10; // MINIMIZEBOX
inline constexpr StyleBits MaximizeBox = 1u << 11; // MAXIMIZEBOX
inline constexpr StyleBits ModalFrame = 1u << 12;  // MODALFRAME
inline constexpr StyleBits Popup = 1u << 13;       // POPUP
inline constexpr StyleBits ThickFrame = 1u << 14;  // THICKFRAME
// edits
inline constexpr StyleBits UpperCase = 1u << 16;   // UPPERCASE: every character is made upper case
inline constexpr StyleBits MultiLine = 1u << 17;   // MULTILINE
inline constexpr StyleBits ReadOnly = 1u << 18;    // READONLY
inline constexpr StyleBits AutoHorizontalScroll = 1u << 19;  // AUTOHSCROLL
// list boxes and combo boxes
inline constexpr StyleBits Sort = 1u << 20;        // SORT: lines kept in case-insensitive order
inline constexpr StyleBits MultipleSelection = 1u << 21;  // MULTIPLESEL: a click toggles a line
inline constexpr StyleBits ExtendedSelection = 1u << 22;  // EXTENDEDSEL: Shift/Ctrl clicks extend
inline constexpr StyleBits UseTabStops = 1u << 23; // USETABSTOPS
inline constexpr StyleBits Notify = 1u << 24;      // NOTIFY
inline constexpr StyleBits NoIntegralHeight = 1u << 25;  // NOINTEGRALHEIGHT
inline constexpr StyleBits DropDownList = 1u << 26;  // DROPDOWNLIST (combo: choose only, no typing)
}  // namespace style

enum class ControlKind {
    Static,           // LTEXT, CTEXT, RTEXT
    Icon,             // ICON inside a dialog
    Edit,             // EDITTEXT
    PushButton,       // PUSHBUTTON
    DefaultPushButton,  // DEFPUSHBUTTON
    CheckBox,         // CHECKBOX (the program checks it)
    AutoCheckBox,     // AUTOCHECKBOX (a click toggles it)
    RadioButton,      // RADIOBUTTON (the program checks it)
    AutoRadioButton,  // AUTORADIOBUTTON (a click checks it and unchecks its group)
    GroupBox,         // GROUPBOX
    ListBox,          // LISTBOX
    ComboBox,         // COMBOBOX (a drop-down list)
    ProgressBar,      // CONTROL of class ProgressBar: the share of a long work done
};

enum class TextAlignment { Left, Center, Right };

// One control of a dialog template. The rectangle is in dialog units
// (horizontal: 1/4 of the dialog font's average character width; vertical:
// 1/8 of its height).
struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    ControlId id = NoControlId;
    std::string text;  // for ICON controls: the icon's name
    StyleBits style = 0;
    TextAlignment alignment = TextAlignment::Left;  // statics
    Rect rect;  // left, top, left + width, top + height
    int sourceLine = 0;
};

struct DialogFont {
    int pointSize = 8;
    std::string face = "Helv";
};

struct DialogTemplate {
    std::string name;       // resource name, upper case (NEWLIBDLG)
    std::string caption;
    std::string className;  // CLASS "ViewVolBlack3Dlg"; empty for the plain dialog class
    StyleBits style = 0;
    Rect rect;              // dialog units, relative to the owner's client area
    DialogFont font;
    std::vector<ControlTemplate> controls;  // in template order (tab and group order)
    std::string sourceFile;
    int sourceLine = 0;

    const ControlTemplate* FindControl(ControlId id) const;
};

enum class MenuItemState { Enabled, Disabled, Grayed };

struct MenuItemTemplate {
    CommandId id = 0;              // 0 for separators and popups
    std::string text;              // "&New\tAlt+N"; empty for separators
    bool separator = false;
    MenuItemState state = MenuItemState::Enabled;
    bool checked = false;
    std::vector<MenuItemTemplate> popup;  // the items of a POPUP
    bool isPopup = false;
};

struct MenuTemplate {
    std::string name;
    std::vector<MenuItemTemplate> items;  // the bar
};

// One accelerator. A character accelerator matches the character a key press
// types ("^L" is Control+L's character 12; with alt it matches only when Alt
// is held, and then the typed character); a key accelerator matches the key
// itself, with exactly the given modifiers.
struct Accelerator {
    bool virtualKey = false;
    char character = 0;   // character accelerators
    Key key = Key::None;  // key accelerators
    bool alt = false;
    bool shift = false;   // key accelerators only
    bool control = false; // key accelerators only
    CommandId command = 0;
};

struct AcceleratorTableTemplate {
    std::string name;
    std::vector<Accelerator> entries;  // searched in order
};

enum class ImageKind { Bitmap, Icon, Cursor };

// A named image: BITMAP, ICON or CURSOR. The file is named relative to the
// script; its bytes are embedded when the build finds the file.
struct ImageResource {
    std::string name;  // upper case
    ImageKind kind = ImageKind::Bitmap;
    std::string fileName;
    std::vector<std::uint8_t> data;  // the file's bytes; empty when none was embedded
};

// Everything one or more scripts define. Names are upper case; lookups
// ignore case.
struct ResourceSet {
    std::map<StringId, std::string> strings;
    std::map<std::string, MenuTemplate> menus;
    std::map<std::string, AcceleratorTableTemplate> accelerators;
    std::map<std::string, DialogTemplate> dialogs;
    std::map<std::string, ImageResource> images;
};

}  // namespace win
