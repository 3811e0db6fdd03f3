#pragma once
// One action of a test script, as the scripted backend replays it, and the
// parser of the script language:
//
//   # a comment                      strings: "text" with \" \\ \n escapes
//   dialog NEWLIBDLG                 the next actions go to this dialog (the active
//                                    modal one, or the open modeless one)
//   type 101 "Games"                 set an edit's text as typed (modified flag set)
//   check 113 | uncheck 113          a check box or radio button (clicked when it differs)
//   select 141 "B"                   select the line / entry with exactly this text
//   selectindex 181 2                select by position (multi-selection lists: adds)
//   deselect 181                     clear a list's selection
//   dblselect 181 "B"                double-click a list line
//   click 1                          press a button
//   answer OK                        the message box gets this button
//                                    (OK CANCEL YES NO RETRY ABORT IGNORE)
//   command 110 | command 130 accel  a menu command / an accelerator of the main window
//   key F1 | key H | key Ctrl+M      a key in the active window (names of keys.h)
//   lclick X Y [shift] | rclick X Y | dblclick X Y   mouse in the main window's client area
//   scroll linedown | lineup | pagedown | pageup | top | bottom | thumb N
//   minimize | maximize | restore    the system menu of the current dialog
//   move X Y                         the user drags the current dialog to X, Y
//   insert A "floppies/x.img" | eject A   re-point a removable drive (path relative to the script);
//                                    also while a message box waits for its answer
//   drop X Y "images/a.img" ...      host files dropped onto the main window's client area
//                                    (paths relative to the script)
//   close                            close the main window

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/keys.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"

namespace win::script {

enum class Verb {
    Dialog, Type, Check, Uncheck, Select, SelectIndex, Deselect, DoubleSelect, Click, Answer, Command, Key,
    LeftClick, RightClick, DoubleClick, Scroll, Minimize, Maximize, Restore, Move, Insert, Eject, Drop, Close,
};

struct ScriptAction {
    Verb verb = Verb::Close;
    int line = 0;
    std::string source;  // the line as written, for messages
    std::string name;    // dialog
    ControlId id = 0;    // control verbs, command
    std::string text;    // type, select, dblselect; insert: the path
    int index = 0;       // selectindex
    Point at;            // mouse, move
    bool shift = false;  // lclick
    bool accelerator = false;  // command
    KeyInput key;        // key
    ButtonChoice answer = ButtonChoice::Ok;
    ScrollRequest scroll = ScrollRequest::LineDown;
    int thumb = 0;       // scroll thumb
    char drive = 'A';    // insert, eject
    std::vector<std::string> paths;  // drop
};

struct ScriptParseResult {
    bool ok = false;
    std::vector<ScriptAction> actions;
    int errorLine = 0;
    std::string error;  // "unknown verb \"press\""
};

// Most actions a script may hold, and the longest script text.
inline constexpr std::size_t MaxActions = 100000;
inline constexpr std::size_t MaxScriptBytes = 4u * 1024u * 1024u;

ScriptParseResult ParseScript(std::string_view text);

}  // namespace win::script
