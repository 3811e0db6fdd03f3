#pragma once
// The option and helper dialogs as the rest of the program starts them:
//
//   options::RunUserDefaults(&mainWindow);             // command 10, "&Options"
//   options::RunWelcome(&mainWindow);                  // first start (welcome_dialog.h)
//   win::WindowHandle box = options::OpenWaitBox(886); // a long operation (stop_n_go.h)
//   ...                                                 // the work
//   options::CloseWaitBox(box);
//   std::int16_t result = -10;                          // single-drive failure (sd_failure_dialog.h)
//   options::SDFailureDlg(result, &moveDialog).Execute();
//
// The classes themselves are in the headers included here.
//
// Floor 7: options/ stands on repodlg/ and below.

#include "options/sd_failure_dialog.h"
#include "options/stop_n_go.h"
#include "options/user_defaults_dialog.h"
#include "options/welcome_dialog.h"

namespace options {

// Runs "Set DW Default Values" modally over `parent` (the main window).
// Returns the dialog's result: IdOk when Ok finished, IdCancel otherwise.
int RunUserDefaults(win::Window* parent);

}  // namespace options
