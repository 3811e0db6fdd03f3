#include "scenario_catalogue.h"

#include "catalogue_builder.h"

namespace tree_test {

void BuildScenarioCatalogue(CatalogueBuilder& catalogue) {
    constexpr std::uint8_t Black = 0, Green = 1, Blue = 2, Yellow = 3, Red = 4;
    const auto games = catalogue.AddLibrary("Games", Green);
    const auto archive = catalogue.AddLibrary("Archive", Blue);

    const auto arcade = catalogue.AddBox(games, "Arcade", Red);
    const auto strategy = catalogue.AddBox(games, "Strategy", Blue);
    const auto letters = catalogue.AddBox(archive, "Letters", Black);

    const auto shooters = catalogue.AddBin(arcade, "Shooters", Yellow);
    const auto puzzles = catalogue.AddBin(arcade, "Puzzles", Black);
    const auto wargames = catalogue.AddBin(strategy, "Wargames", Green);
    const auto year = catalogue.AddBin(letters, "1993", Yellow);

    const auto doom1 = catalogue.AddDisk(shooters, "Doom 1", Red, 3);
    const std::int32_t tickler = catalogue.AddTickler();
    const auto doom2 = catalogue.AddDisk(shooters, "Doom 2", Blue, 5, store::RecordStatus::Mailed, tickler);
    const auto tetris = catalogue.AddDisk(puzzles, "Tetris", Green, 3);
    catalogue.AddDisk(wargames, "Panzer", Yellow, 5);
    const auto january = catalogue.AddDisk(year, "January", Black, 3);

    catalogue.AddFile(doom1, " :\\", "DOOM.EXE");
    catalogue.AddFile(doom1, " :\\", "DOOM1.WAD");
    catalogue.AddFile(doom2, " :\\", "DOOM2.WAD");
    catalogue.AddFile(tetris, " :\\GAMES", "TETRIS.COM");
    catalogue.AddFile(january, " :\\", "LETTER.TXT");
}

}  // namespace tree_test
