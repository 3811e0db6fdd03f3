#pragma once
// The catalogue of the search tests and scenarios (tests/scenarios/search/
// catalogue), written through the store:
//
//   Library One (blue, "Programs and papers")   Unlimited (green, "Games without end")
//     Utilities ("Tools of the trade")            Spare Box ("Odds and ends")
//       Disk Drawer ("Daily")                       Linen Bin ("Soft")
//         Linux Tools  LINUXTOOLS  1000000 free       Games   GAMES   512 free
//         Letters      LETTERS         512 free       Loaned  LOANED  4096 free, mailed
//
// and, deleted: the library Old Library, the box Limbo (in Library One), the
// disk Lost Disk (label LOST, in Disk Drawer) and the file OLDNOTE.TXT.
//
// Files: Linux Tools: \README.TXT 01/01/1993, \BIN\SETUP.EXE 02/15/1993;
// Letters: \README.TXT 12/31/1992, \AUNT.TXT 01/02/1993; Games: \DOOM.EXE
// 02/29/1992.

#include <filesystem>

namespace search_test {

inline constexpr const char* SearchCatalogueFiles[] = {"DWLIB.DAT", "DWBOX.DAT", "DWBIN.DAT", "DWVOL.DAT",
                                                       "DWFILES.DAT"};

// Writes the catalogue into the open, empty data files. False when a record
// could not be written.
bool BuildSearchCatalogue();

// Writes it into the data files of a fresh start directory and copies them
// into `folder`.
bool WriteSearchCatalogue(const std::filesystem::path& folder);

// A packed DOS date and time.
constexpr std::uint32_t PackedDate(unsigned year, unsigned month, unsigned day, unsigned hour = 12) {
    return ((((year - 1980) << 9) | (month << 5) | day) << 16) | (hour << 11);
}

}  // namespace search_test
