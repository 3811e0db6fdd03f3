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
// The font is the printer's fixed-pitch default (Courier-like, 12 points,
// sized in the device's own pixels); its metrics come from the toolkit for
// the printer's resolution: height is ascent + descent, the internal leading
// the part of it above the em. The sheet is Letter or A4; a PDF page keeps
// a quarter inch all round. A PDF file is made in memory once the last page
// is drawn (each page as often as the copies ask), written under a name of
// its own in the file's folder and renamed over the path when it is all on
// the disk: a file that could not be written whole leaves the path as it
// was, and the run fails ("Out of disk space" for a full disk).

#include <memory>

#include "platform/print/printer_driver.h"

namespace printing::qt {

// Needs the toolkit's application object (the screen backend makes it).
std::unique_ptr<PrinterDriver> MakeQtPrinterDriver();

// The PDF file alone, for a scripted run that prints through the real PDF
// output (DW_PRINTER=pdf): no desktop printer is offered, a preview is only
// counted in the transcript ("print preview pages=N") and a file opened in
// the viewer is named there ("print view /path/X.pdf"). Makes the toolkit's
// application object (offscreen) when there is none.
std::unique_ptr<PrinterDriver> MakePdfOnlyDriver();

// The PDF file's default name for a title.
std::string PdfFileName(std::string_view title);

}  // namespace printing::qt
