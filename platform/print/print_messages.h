#pragma once
// The string-table numbers the printer object and its dialogs use; the
// program's resources define them (resources/print.rc), with the templates
// DWPRINTDIALOG and DWABORTDIALOG.

#include "platform/win/win_types.h"

namespace printing::message {

inline constexpr win::StringId CaptionPrintError = 9300;
inline constexpr win::StringId NotPrintedFormat = 9301;  // "'%s' not printed. %s."
inline constexpr win::StringId OutOfMemory = 9302;
inline constexpr win::StringId OutOfDisk = 9303;
inline constexpr win::StringId Canceled = 9304;
inline constexpr win::StringId SpoolerAbort = 9305;
inline constexpr win::StringId General = 9306;
inline constexpr win::StringId NoPageInRange = 9307;
inline constexpr win::StringId PdfPrinterName = 9310;
inline constexpr win::StringId PageFormat = 9311;  // "Page %d"
inline constexpr win::StringId BadCopies = 9312;
inline constexpr win::StringId BadPageRange = 9313;
inline constexpr win::StringId NoPdfPath = 9314;
inline constexpr win::StringId SheetLetter = 9330;
inline constexpr win::StringId SheetA4 = 9331;
inline constexpr win::StringId PdfNameNotPdf = 9332;
inline constexpr win::StringId PdfPathNotAFile = 9333;
inline constexpr win::StringId PdfFolderMissing = 9334;
inline constexpr win::StringId ReplacePdfFormat = 9335;  // "%s already exists..."
inline constexpr win::StringId PdfWrittenFormat = 9336;  // "Written to %s..."

}  // namespace printing::message
