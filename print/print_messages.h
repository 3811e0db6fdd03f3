#pragma once
// String-table numbers of the listings' and disk labels' messages (texts in
// resources/print.rc; the captions are the shared ones, shared/messages.h).

#include "platform/win/win_types.h"

namespace print::message {

inline constexpr win::StringId CannotWriteDiskLabel = 112;  // "Unable to write to DWVLAB.DAT."
inline constexpr win::StringId CannotEraseDiskLabels = 113; // "Unable to erase DWVLAB.DAT"
inline constexpr win::StringId OtherDiskSize = 115;         // "You've already selected one size ..."
inline constexpr win::StringId CannotLoadDiskLabels = 116;  // "Can't load the volume labels. "
inline constexpr win::StringId CannotPrintDiskLabels = 117; // "Unable to print volume labels. "
inline constexpr win::StringId CannotLoadEditor = 123;      // "Unable to load your EDITOR:  "
inline constexpr win::StringId CannotOpenOutput = 124;      // "Unable to open output file."
inline constexpr win::StringId CannotInitiatePrint = 125;   // "Unable to initiate print."
inline constexpr win::StringId EmptyFileMask = 129;
inline constexpr win::StringId BadFileMask = 130;
// Texts that come without a number of their own.
inline constexpr win::StringId KeepFileQuestion = 9320;     // "Do you want to keep the file: "
inline constexpr win::StringId CannotWriteOutput = 9321;    // a write of the listing failed
inline constexpr win::StringId NoDiskLabelSize = 9322;      // printing before the label set-up
inline constexpr win::StringId DamagedDiskLabels = 9323;    // DWVLAB.DAT holds something else
inline constexpr win::StringId LabelsTooSmall = 9324;       // the printer's font is taller than a label

}  // namespace print::message
