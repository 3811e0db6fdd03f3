#pragma once
// The texts of Record Images (resources/archive.rc).

#include "platform/win/win_types.h"

namespace archive::message {

inline constexpr win::StringId Caption = 7600;            // "Record Images"
inline constexpr win::StringId NameTheFolder = 7601;
inline constexpr win::StringId NoImagesIn = 7602;         // "No floppy images were found in #."
inline constexpr win::StringId SelectBinFirst = 7603;
inline constexpr win::StringId RecordingImage = 7604;     // "Recording image # of "
inline constexpr win::StringId Canceled = 7605;
inline constexpr win::StringId RecordedCount = 7606;      // "Recorded: #"
inline constexpr win::StringId AlreadyRecordedCount = 7607;
inline constexpr win::StringId SkippedHeading = 7608;     // "Skipped:"
inline constexpr win::StringId NoLabel = 7609;            // "#: no DOS label"
inline constexpr win::StringId NotFat = 7610;
inline constexpr win::StringId DamagedAt = 7611;          // "#: damaged at "
inline constexpr win::StringId Unreadable = 7612;
inline constexpr win::StringId CatalogueFull = 7613;
inline constexpr win::StringId CatalogueNotWritten = 7614;
inline constexpr win::StringId MoreSkipped = 7615;        // "and # more."
inline constexpr win::StringId ImagesOpened = 7616;
inline constexpr win::StringId RecordOpenedImages = 7617;
inline constexpr win::StringId LabelledCount = 7618;      // "Labelled from their file names: #"
inline constexpr win::StringId NotLabelled = 7619;        // "#: no DOS label, and none could be written"

}  // namespace archive::message
