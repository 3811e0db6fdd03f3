#include "options/options_dialogs.h"

namespace options {

int RunUserDefaults(win::Window* parent) {
    DWUserDefaultsDlg dialog(parent);
    return dialog.Execute();
}

}  // namespace options
