#pragma once
// "Welcome to Diskwright!" (WELCOMEDLG), shown on the first start, when the
// library file is empty. Help (the default button) opens the help file at
// its first-steps topic and leaves the welcome open; Ready! closes the help
// file and the welcome, and the first steps follow: the user defaults, then
// the New Library dialog (whatever the user defaults ended with).

#include "platform/win/dialog.h"

namespace options {

inline constexpr win::ControlId WelcomeReady = 1;
inline constexpr win::ControlId WelcomeHelp = 102;

class WelcomeDlg : public win::Dialog {
public:
    explicit WelcomeDlg(win::Window* parent);

protected:
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;
};

// Runs the welcome modally over `parent` and, after Ready!, the user
// defaults and the New Library dialog.
void RunWelcome(win::Window* parent);

}  // namespace options
