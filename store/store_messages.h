#pragma once
// String-table numbers of the store's messages (texts in resources/store.rc)
// and of the shared captions it uses.

namespace store::message {

// Shared captions.
inline constexpr int CaptionWarning = 5;      // "Warning!"
inline constexpr int CaptionTermination = 7;  // "Termination!"
inline constexpr int CaptionError = 9;        // "Error"

// A data file could be neither opened nor created.
inline constexpr int CannotOpenLibraries = 30;
inline constexpr int CannotOpenBoxes = 31;
inline constexpr int CannotOpenBins = 32;
inline constexpr int CannotOpenDisks = 33;
inline constexpr int CannotOpenFiles = 34;
inline constexpr int CannotOpenCorrespondents = 35;
inline constexpr int CannotOpenTicklers = 36;

// A repository record could not be rewritten; the name and a period follow.
inline constexpr int CannotUpdateLibrary = 96;
inline constexpr int CannotUpdateBox = 97;
inline constexpr int CannotUpdateBin = 98;
inline constexpr int CannotUpdateDisk = 99;

// A catalogue file damaged from a byte on: its name, the byte and its copy
// fill the '#' marks.
inline constexpr int DamagedFileSetAside = 2101;
inline constexpr int DamagedFileNotSetAside = 2102;
inline constexpr int DamagedFileNoCopy = 2103;

// Every identifier of a kind has been given out.
inline constexpr int NoLibraryIdentifierLeft = 2110;
inline constexpr int NoBoxIdentifierLeft = 2111;
inline constexpr int NoBinIdentifierLeft = 2112;
inline constexpr int NoDiskIdentifierLeft = 2113;

// A repository looked up by identifier is not in its file.
inline constexpr int BoxNotFound = 101;
inline constexpr int LibraryNotFound = 104;
inline constexpr int BinNotFound = 106;
inline constexpr int DiskNotFound = 872;

}  // namespace store::message
