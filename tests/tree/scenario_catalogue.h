#pragma once
// The catalogue the tree's scenarios start from (tests/scenarios/tree/
// catalogue/*.DAT): written through the store by make_scenario_catalogue,
// and checked against the committed files by scenario_catalogue_test.
//
//   Archive (blue)                      Games (green)
//     Letters (black)                     Arcade (red)
//       1993 (yellow)                       Puzzles (black): Tetris (3.5, green)
//         January (3.5, black, 1 file)      Shooters (yellow): Doom 1 (3.5, red, 2 files),
//                                                               Doom 2 (5.25, blue, 1 file, mailed)
//                                         Strategy (blue)
//                                           Wargames (green): Panzer (5.25, yellow)

#include <vector>

namespace tree_test {

class CatalogueBuilder;

// Writes the scenario catalogue into the open, empty data files.
void BuildScenarioCatalogue(CatalogueBuilder& catalogue);

// The files the scenarios copy into the start directory.
inline const std::vector<const char*>& ScenarioCatalogueFiles() {
    static const std::vector<const char*> files = {"DWLIB.DAT", "DWBOX.DAT",   "DWBIN.DAT",
                                                   "DWVOL.DAT", "DWFILES.DAT", "DWTICKLE.DAT"};
    return files;
}

}  // namespace tree_test
