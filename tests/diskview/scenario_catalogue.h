#pragma once
// The catalogue of the View Disk scenarios (tests/scenarios/diskview/
// catalogue): the library Home with the box Letters Box, its bin 1993 and
// there the blue 3.5-inch disk Letters (label LETTERS), whose records list
// README.TXT in the root and AUNT.TXT and BANK.TXT in \LETTERS.

#include <filesystem>

namespace diskview_test {

// The data files it fills.
inline constexpr const char* ScenarioCatalogueFiles[] = {"DWLIB.DAT", "DWBOX.DAT", "DWBIN.DAT", "DWVOL.DAT",
                                                         "DWFILES.DAT"};

// Writes the catalogue into the data files of a fresh start directory and
// copies them into `folder`. False when a record could not be written.
bool WriteScenarioCatalogue(const std::filesystem::path& folder);

}  // namespace diskview_test
