#pragma once
// The desktop's printers through Qt PrintSupport (CUPS on Linux), and a PDF
// file for a machine without a printer or a user who picks it. Free of Qt, so
// the program's entry can install it without the toolkit's headers.
//
// Printers: every printer the desktop knows, named "name on location" (or
// "name on CUPS"), then "PDF file" on "FILE:", its path apart. The default is the
// system's default printer, else the PDF file. The PDF file is written at 300
// dots per inch into the current directory (the program's start directory),
// named after the printout's title ("Diskwright: List" gives
// Diskwright-List.pdf); the print dialog shows the path and lets the user
// change it, and a changed path is kept for the rest of the session.
//
// The font is the printer's fixed-pitch default (Courier-like, 12 points);
// its metrics come from the toolkit for the printer's resolution.

#include <memory>

#include "platform/print/printer_driver.h"

namespace printing::qt {

// Needs the toolkit's application object (the screen backend makes it).
std::unique_ptr<PrinterDriver> MakeQtPrinterDriver();

// The PDF file's default name for a title.
std::string PdfFileName(std::string_view title);

}  // namespace printing::qt
