#pragma once
// Message boxes and beeps. A box shows a text and a caption with an icon and
// a set of buttons, runs modally and returns the button pressed. A beep is
// separate: each caller beeps (MessageBeep) right before the box when it
// wants one.

#include <string>
#include <string_view>

#include "platform/win/win_types.h"

namespace win {

class Window;

enum class BoxButtons { Ok, OkCancel, YesNo, RetryCancel, YesNoCancel, AbortRetryIgnore };
enum class BoxIcon { None, Stop, Exclamation, Question, Information };

// The button chosen. The values are the dialog results of those buttons
// (Ok 1 and Cancel 2 match IdOk and IdCancel).
enum class ButtonChoice : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// What a backend is asked to show.
struct MessageBoxRequest {
    WindowHandle owner = NoWindow;  // NoWindow: the box has no owner
    std::string text;
    std::string caption;
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;
};

// Shows the box modally, owned by the window (NoWindow: none), and returns
// the button pressed. Closing the box without a button gives Cancel where it
// has one, else the only button.
ButtonChoice MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                        BoxButtons buttons, BoxIcon icon);
ButtonChoice MessageBox(const Window* owner, std::string_view text, std::string_view caption,
                        BoxButtons buttons, BoxIcon icon);

enum class BeepKind { Default, Stop, Exclamation, Question, Information };
void MessageBeep(BeepKind kind = BeepKind::Default);

// True when `choice` is one of the buttons of `buttons`.
bool ButtonsOffer(BoxButtons buttons, ButtonChoice choice);

// Transcript words: "ok", "okcancel", ...; "stop", "exclamation", ...;
// "OK", "CANCEL", "YES", ...
std::string_view ButtonsWord(BoxButtons buttons);
std::string_view IconWord(BoxIcon icon);
std::string_view ChoiceWord(ButtonChoice choice);

}  // namespace win
