#pragma once
// What the whole program shares: the state taken at start-up and the calls
// every feature may use. This floor stands on platform/ and store/; the
// features (tree/ and up) stand on it, and only the application shell (app/)
// makes and fills it.
//
//   TheMainWindow()            the one main window, as the features see it (main_window.h)
//   RemovableDriveMap()        26 characters: the letter of each floppy drive, '#' elsewhere
//   Today()                    the date taken at start-up
//   MainWindowTextMetrics()    the main window font's measures (refreshed on font change)
//   SetHelpContext(window, n)  what F1 in a dialog and the H key show (help_context.h)
//   ShowHelp(window, cmd, n)   the help engine on DWH3.HLP (show_help.h)
//   ConfirmLowMemory()         ask before a large allocation once memory is low
//   ReportProcessingHalt(code) the halt messages 877 (-1) and 879 (-2)
//   CheckFileName, CheckDateText, TrimChar   the checks of typed text (checks.h)
//   DialogPlacement(dialog)    a dialog beside the main window's right edge
//   MailLabelsPending()        DWMLAB.DAT holds labels (label_queues.h)
//   AtShutdown(step, work)     what a part releases at the orderly end (shutdown_steps.h)
//   message::Caption...        the shared captions (messages.h)

#include "shared/checks.h"
#include "shared/dialog_placement.h"
#include "shared/help_context.h"
#include "shared/label_queues.h"
#include "shared/low_memory.h"
#include "shared/main_window.h"
#include "shared/messages.h"
#include "shared/processing_halt.h"
#include "shared/removable_drive_map.h"
#include "shared/show_help.h"
#include "shared/shutdown_steps.h"
#include "shared/text_metrics.h"
#include "shared/today.h"
