#pragma once
// What the print dialog checks of a PDF file's path before a job may write
// there. A job never opens the path itself: it writes a file of its own
// beside it and renames that over the path when the PDF is whole, so a path
// that names something else than a file (a folder, a FIFO, a device, a
// symbolic link) is refused, and an existing file is only replaced once the
// user agreed. Only names ending in ".pdf" are taken, which keeps the
// program's own files (DW*.DAT, DW.INI, ...) out of reach of a slip.

#include <string>

namespace printing {

enum class PdfPathCheck {
    New,          // nothing has that name yet
    ExistingFile, // a regular file would be replaced
    NotPdf,       // the name does not end in ".pdf"
    NotAFile,     // it names a folder, FIFO, device or link
    NoFolder,     // the folder it would go into does not exist
};

PdfPathCheck CheckPdfPath(const std::string& hostPath);

// The dialog's texts are the program's 8-bit characters (Latin-1 on the
// screen); the host names its files in UTF-8. A path whose letters all have
// an 8-bit character is shown with those; any other is shown as its bytes,
// and its text given back unchanged, so that a path that cannot be shown is
// still the path printed to.
std::string PathAsDialogText(const std::string& hostPath);
std::string HostPathOfDialogText(const std::string& text);

}  // namespace printing
