#pragma once
// The printer object: one print run of a printout, from the print dialog to
// the end of the job. Make one for each run, on the system's default printer:
//
//   printing::Printer printer;                       // the driver in force
//   const printing::PrintResult result = printer.Print(&mainWindow, printout);
//
// Print asks the printout for its page information, shows the print dialog
// (unless told not to) on the sheet the user chose last for such a printout
// (remembered between runs, else the driver's default) and, for each press
// of its Preview, the printout's pages on the preview device, after which
// the printout starts again and the dialog comes back; then it starts the job under the printout's title, shows the
// abort dialog and disables the parent, prints page 1, 2, ... while the
// printout has a next page, the pages the user chose last and the user has not
// aborted, then ends the job. After every page it lets the user act on the
// abort dialog (the screen keeps running; a script's "dialog DWABORTDIALOG"
// and "click 2" are taken there). A failure or an abort cancels the job and
// is shown to the user in the "Print Error" box ("'Diskwright: List' not
// printed. Printing canceled..."), owned by the parent, after a beep. A
// PDF file that was written is named in a box that offers to open it.

#include "platform/print/print_dialog.h"
#include "platform/print/print_error.h"
#include "platform/print/printer_driver.h"
#include "platform/print/printout.h"
#include "platform/win/window.h"

namespace printing {

class AbortDialog;

enum class Prompt { Dialog, None };

struct PrintResult {
    enum class Outcome {
        Printed,    // the job ended normally
        Declined,   // the user cancelled the print dialog; nothing started
        Failed,     // the job failed or was aborted; the box was shown
    };
    Outcome outcome = Outcome::Printed;
    PrintError error = PrintError::None;
    int pagesPrinted = 0;  // pages sent to the printer
    bool wholePrintout = false;  // printed from its first page to its end, none left out
};

class Printer {
public:
    explicit Printer(PrinterDriver& driver = CurrentPrinterDriver());

    PrintResult Print(win::Window* parent, Printout& printout, Prompt prompt = Prompt::Dialog);

    // What the last run printed on: the printers offered and the user's choice.
    const PrintChoice& Choice() const { return choice_; }

private:
    // Pages 1, 2, ... of the printout on the job (only the chosen ones with
    // a range), then the job's end; the job is aborted on a failure.
    static PrintError PrintPages(PrintJob& job, Printout& printout, const PrintChoice* range,
                                 AbortDialog* abortDialog, int& pagesPrinted, bool& wholePrintout);
    void ShowPreview(win::Window* parent, Printout& printout);
    // "Written to path. Do you want to open it?"; Yes opens the viewer.
    void OfferWrittenFile(win::Window* parent, const std::string& title, const std::string& path);

    PrinterDriver& driver_;
    PrintChoice choice_;
};

// The "Print Error" box for a failed run: beep, then "'title' not printed.
// reason." with the stop icon, owned by `owner` (nullptr: no owner).
void ReportPrintError(win::Window* owner, const std::string& title, PrintError error);

}  // namespace printing
