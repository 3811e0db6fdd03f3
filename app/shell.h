#pragma once
// The application shell as the rest of the program uses it: the process-wide
// state taken at start-up and the calls many parts share.
//
//   TheMainWindow()            the one main window (main_window.h)
//   StartDirectory()           "C:\DISKWRT": data files, DW.INI, DWLINK.DLL, DWH3.HLP
//   RemovableDriveMap()        26 characters: the letter of each floppy drive, '#' elsewhere
//   Today()                    the date taken at start-up
//   MainWindowTextMetrics()    the main window font's measures (refreshed on font change)
//   SetHelpContext(window, n)  what F1 in a dialog and the H key show (help_context.h)
//   ShowHelp(window, cmd, n)   the help engine on DWH3.HLP (show_help.h)
//   ConfirmLowMemory()         ask before a large allocation once memory is low
//   ReportProcessingHalt(code) the halt messages 877 (-1) and 879 (-2)
//   MailLabelsPending()        DWMLAB.DAT holds labels (label_queues.h)
//   Shutdown()                 the orderly end; AtShutdown registers clean-up steps

#include "app/help_context.h"
#include "app/label_queues.h"
#include "app/low_memory.h"
#include "app/main_window.h"
#include "app/processing_halt.h"
#include "app/removable_drive_map.h"
#include "app/show_help.h"
#include "app/shutdown.h"
#include "app/start_directory.h"
#include "app/text_metrics.h"
#include "app/today.h"
