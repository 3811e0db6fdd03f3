// Moving repositories through the main window: the Move commands, the right
// click on the new parent, and the records rewritten below the moved ones.

#include <map>

#include "scenario_catalogue.h"
#include "store/data_files.h"
#include "store/record_reading.h"
#include "tree/children_list.h"
#include "tree/library_collection.h"
#include "tree/pending_move.h"
#include "tree/repository_list.h"
#include "tree_fixture.h"

namespace tree_test {
namespace {

template <class Record>
std::map<std::string, Record> ByName(store::DataFile file) {
    std::map<std::string, Record> records;
    for (const Record& record : store::ReadAllRecords<Record>(store::GetDataFile(file))) records[record.name] = record;
    return records;
}

// The scenario catalogue at start-up: Archive at 10,9, Games at 10,43.
// Games expanded: Arcade 44,77, Strategy 44,111; Arcade expanded too:
// Puzzles 78,111, Shooters 78,145, Strategy 44,179.
constexpr const char* ExpandGamesAndArcade = "dblclick 15 50\ndblclick 50 84\n";

class MoveTest : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        BuildScenarioCatalogue(catalogue_);
    }
};

TEST_F(MoveTest, TwoBinsMovedToAnotherBoxTakeItsIdentifiersDownToTheirFiles) {
    const std::string transcript = RunMainWindow(std::string(ExpandGamesAndArcade) +
                                                 "lclick 85 118\n"
                                                 "lclick 85 152 shift\n"
                                                 "command 106\n"
                                                 "rclick 50 186\n");
    EXPECT_NE(transcript.find("cursor DWCROSS\nmenu append 160 \"Cancel Move\"\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("cursor arrow\nmenu remove 160\n"), std::string::npos) << transcript;

    ReopenDataFiles();
    const auto boxes = ByName<store::BoxRecord>(store::DataFile::Box);
    const auto bins = ByName<store::BinRecord>(store::DataFile::Bin);
    const auto disks = ByName<store::VolRecord>(store::DataFile::Volume);
    const store::BoxRecord& strategy = boxes.at("Strategy");
    for (const char* name : {"Puzzles", "Shooters", "Wargames"}) {
        EXPECT_EQ(bins.at(name).boxId, strategy.identifier) << name;
        EXPECT_EQ(bins.at(name).libraryId, strategy.libraryId) << name;
    }
    for (const char* name : {"Doom 1", "Doom 2", "Tetris"}) {
        EXPECT_EQ(disks.at(name).boxId, strategy.identifier) << name;
        EXPECT_EQ(disks.at(name).binId, bins.at(name == std::string("Tetris") ? "Puzzles" : "Shooters").identifier);
    }
    for (const store::FileRecord& file : store::ReadAllRecords<store::FileRecord>(store::GetDataFile(store::DataFile::Files))) {
        if (file.name == "LETTER.TXT") continue;
        EXPECT_EQ(file.boxId, strategy.identifier) << file.name;
    }
    // Positions stay.
    EXPECT_EQ(bins.at("Puzzles").position, 95);
    EXPECT_EQ(bins.at("Shooters").position, 0);

    EXPECT_EQ(Node("Arcade").Children()->Count(), 0u);
    EXPECT_EQ(Node("Strategy").Children()->Count(), 3u);
    EXPECT_EQ(&Node("Puzzles").Parent()->Children()->At(0), &Node("Puzzles"));
    EXPECT_FALSE(List().MovePending());
}

TEST_F(MoveTest, TheOldParentIsShownAgainWhenItKeepsChildren) {
    RunMainWindow(std::string(ExpandGamesAndArcade) +
                  "lclick 85 152\n"
                  "command 106\n"
                  "rclick 50 186\n");
    EXPECT_EQ(Layout(), "Archive 10,9\nGames 10,43\n  Arcade 44,77\n    Puzzles 78,111\n  Strategy 44,145\n"
                        "    Shooters 78,179\n    Wargames 78,213\n");
}

TEST_F(MoveTest, ABoxMovedToAnotherLibraryTakesItsIdentifierDownToTheFiles) {
    // Archive expanded: Letters 44,43; Games 10,77.
    RunMainWindow("dblclick 15 15\n"
                  "lclick 50 50\n"
                  "command 130 accel\n"
                  "rclick 15 84\n");
    ReopenDataFiles();
    const std::int32_t games = ByName<store::LibRecord>(store::DataFile::Library).at("Games").identifier;
    EXPECT_EQ(ByName<store::BoxRecord>(store::DataFile::Box).at("Letters").libraryId, games);
    EXPECT_EQ(ByName<store::BinRecord>(store::DataFile::Bin).at("1993").libraryId, games);
    EXPECT_EQ(ByName<store::VolRecord>(store::DataFile::Volume).at("January").libraryId, games);
    for (const store::FileRecord& file : store::ReadAllRecords<store::FileRecord>(store::GetDataFile(store::DataFile::Files)))
        EXPECT_EQ(file.libraryId, games) << file.name;
}

// Moving a box rewrites the records of its bins in the file: a bin moved
// afterwards, back into the box's old library, still names it.
TEST_F(MoveTest, ABinMovedAfterItsBoxNamesItsNewLibrary) {
    // Arcade to Archive; Archive and Arcade expanded: Puzzles 78,77,
    // Strategy 44,213; then Puzzles back to Games, into Strategy.
    RunMainWindow(std::string(ExpandGamesAndArcade) + "lclick 50 84\ncommand 106\nrclick 15 15\n" +
                  "dblclick 50 50\nlclick 85 84\ncommand 106\nrclick 50 220\n");
    ReopenDataFiles();
    const auto games = ByName<store::LibRecord>(store::DataFile::Library).at("Games");
    const store::BinRecord puzzles = ByName<store::BinRecord>(store::DataFile::Bin).at("Puzzles");
    EXPECT_EQ(puzzles.boxId, ByName<store::BoxRecord>(store::DataFile::Box).at("Strategy").identifier);
    EXPECT_EQ(puzzles.libraryId, games.identifier);
    EXPECT_EQ(ByName<store::VolRecord>(store::DataFile::Volume).at("Tetris").libraryId, games.identifier);
}

// The same one level down: a disk moved after its bin names its new box.
TEST_F(MoveTest, ADiskMovedAfterItsBinNamesItsNewBox) {
    // Puzzles (Tetris loaded) to Strategy; Strategy and Puzzles expanded:
    // Tetris 112,213; then Tetris back to Arcade, into Shooters.
    RunMainWindow(std::string(ExpandGamesAndArcade) +
                  "dblclick 85 118\nlclick 85 118\ncommand 106\nrclick 50 186\n"
                  "dblclick 50 152\ndblclick 85 186\nlclick 117 220\ncommand 106\nrclick 85 118\n");
    ReopenDataFiles();
    const store::VolRecord tetris = ByName<store::VolRecord>(store::DataFile::Volume).at("Tetris");
    EXPECT_EQ(tetris.binId, ByName<store::BinRecord>(store::DataFile::Bin).at("Shooters").identifier);
    EXPECT_EQ(tetris.boxId, ByName<store::BoxRecord>(store::DataFile::Box).at("Arcade").identifier);
}

TEST_F(MoveTest, MovingNeedsOneLevelBelowTheLibraries) {
    const auto error = [](const std::string& text) {
        return "box caption=\"Error\" text=\"" + text + "\" icon=exclamation buttons=ok beep=1 owner=main -> OK\n";
    };
    std::string transcript = RunMainWindow("command 106\nanswer OK\n");
    EXPECT_NE(transcript.find(error("No repositories are selected.")), std::string::npos) << transcript;

    tree::DestroyLibraryCollection();
    tree::DestroyRepositoryList();
    window_.reset();
    ReopenDataFiles();
    transcript = RunMainWindow("lclick 15 15\ncommand 106\nanswer OK\n");
    EXPECT_NE(transcript.find(error("A library cannot be moved to another repository.")), std::string::npos)
        << transcript;
    EXPECT_EQ(transcript.find("menu append"), std::string::npos) << transcript;

    tree::DestroyLibraryCollection();
    tree::DestroyRepositoryList();
    window_.reset();
    ReopenDataFiles();
    // A box and a bin: Arcade 44,77 and Puzzles 78,111.
    transcript = RunMainWindow(std::string(ExpandGamesAndArcade) + "lclick 50 84\nlclick 85 118 shift\ncommand 106\nanswer OK\n");
    EXPECT_NE(transcript.find(error("All repositories to be moved must be the same type.")), std::string::npos)
        << transcript;
    for (const tree::ListEntry* entry : List().Entries()) EXPECT_FALSE(entry->moverMark) << entry->node->Name();
    EXPECT_FALSE(List().MovePending());
}

TEST_F(MoveTest, AWrongTargetAsksAgainOnRetryAndEndsTheMoveOnCancel) {
    // Moving the box Arcade (collapsed by the Move: Strategy at 44,111); a
    // box is no target for it.
    const std::string transcript = RunMainWindow(std::string(ExpandGamesAndArcade) +
                                                 "lclick 50 84\n"
                                                 "command 130 accel\n"
                                                 "rclick 50 118\n"
                                                 "answer RETRY\n"
                                                 "command 130 accel\n"
                                                 "answer OK\n"
                                                 "rclick 50 118\n"
                                                 "answer CANCEL\n"
                                                 "command 106\n"
                                                 "answer OK\n");
    const std::string wrong =
        "box caption=\"Error\" text=\"You can move a box only to a library.\" icon=exclamation "
        "buttons=retrycancel beep=1 owner=main -> ";
    EXPECT_EQ(transcript, "cursor wait\ncursor arrow\ncursor wait\ncursor arrow\n"
                          "cursor DWCROSS\nmenu append 160 \"Cancel Move\"\n"
                          "cursor wait\ncursor DWCROSS\n" +
                              wrong + "RETRY\n" +
                              "box caption=\"Error\" text=\"You already have a Move/Copy in progress. Complete that "
                              "one first.\" icon=stop buttons=ok beep=1 owner=main -> OK\n" +
                              wrong + "CANCEL\n" +
                              "menu remove 160\ncursor arrow\n"
                              "box caption=\"Error\" text=\"No repositories are selected.\" icon=exclamation "
                              "buttons=ok beep=1 owner=main -> OK\n"
                              "exit 0\n");
    EXPECT_FALSE(List().MovePending());
    EXPECT_FALSE(Node("Arcade").Entry()->moverMark);
    EXPECT_EQ(Node("Arcade").Parent(), &Node("Games"));
}

TEST_F(MoveTest, CancelMoveOnTheMenuBarEndsThePendingMove) {
    const std::string transcript = RunMainWindow(std::string(ExpandGamesAndArcade) +
                                                 "lclick 85 118\n"
                                                 "command 106\n"
                                                 "command 160\n"
                                                 "lclick 85 118\n"
                                                 "command 106\n");
    EXPECT_NE(transcript.find("menu remove 160\ncursor arrow\ncursor DWCROSS\nmenu append 160"), std::string::npos)
        << transcript;
    EXPECT_TRUE(List().MovePending());
    EXPECT_TRUE(Node("Puzzles").Entry()->moverMark);
}

}  // namespace
}  // namespace tree_test
