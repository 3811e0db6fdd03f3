#pragma once
// The "Please Wait" box (STOPNGO): a modeless box without buttons that a long
// operation shows while it works. It shows one text of the string table (at
// most 100 characters of it) and is closed by its opener, with the dialog's
// OK command, when the work is done. The box does not wait for the user and
// pumps no messages.

#include "platform/win/dialog.h"

namespace options {

inline constexpr std::size_t WaitTextLimit = 100;
inline constexpr win::ControlId WaitText = 100;

class StopNGo : public win::Dialog {
public:
    StopNGo(win::Window* parent, win::StringId text);

protected:
    void SetupWindow() override;
    // Escape does not close the box: only its opener does.
    void Cancel() override {}

private:
    win::StringId text_;
};

// Shows a wait box over the main window with the text of that number.
// Returns its handle, or NoWindow when it could not be shown.
win::WindowHandle OpenWaitBox(win::StringId text);

// Closes a wait box as its opener does, with the OK command; harmless when
// the box is gone already.
void CloseWaitBox(win::WindowHandle box);

}  // namespace options
