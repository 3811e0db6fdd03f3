#include "options/welcome_dialog.h"

#include "options/user_defaults_dialog.h"
#include "repodlg/repository_dialogs.h"
#include "shared/show_help.h"

namespace options {
namespace {

constexpr std::uint32_t FirstStepsHelpContext = 2;

}  // namespace

WelcomeDlg::WelcomeDlg(win::Window* parent) : Dialog(parent, "WELCOMEDLG") {}

void WelcomeDlg::Command(win::CommandId id, win::Notification notification) {
    if (id == WelcomeHelp) {
        shared::ShowHelp(Handle(), help::HelpCommand::Context, FirstStepsHelpContext);
        return;
    }
    Dialog::Command(id, notification);
}

void WelcomeDlg::Ok() {
    shared::ShowHelp(Handle(), help::HelpCommand::Quit, 0);
    EndDialog(WelcomeReady);
}

void RunWelcome(win::Window* parent) {
    WelcomeDlg welcome(parent);
    if (welcome.Execute() != WelcomeReady) return;
    DWUserDefaultsDlg defaults(parent);
    defaults.Execute();
    repodlg::RunNewLibraryDialog(parent);
}

}  // namespace options
