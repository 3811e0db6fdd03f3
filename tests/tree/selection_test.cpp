// Selecting entries with the mouse, and the libraries the start-up shows.

#include "platform/win/keys.h"
#include "scenario_catalogue.h"
#include "tree/library_collection.h"
#include "tree/repository_list.h"
#include "tree_fixture.h"

namespace tree_test {
namespace {

constexpr win::KeyState Left = win::key_state::LeftButton;
constexpr win::KeyState ShiftLeft = win::key_state::LeftButton | win::key_state::Shift;

std::vector<std::string> Selected(const tree::RepositoryList& list) {
    std::vector<std::string> names;
    for (const tree::ListEntry* entry : list.Entries())
        if (entry->selected) names.push_back(entry->node->Name());
    return names;
}

class SelectionTest : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        BuildScenarioCatalogue(catalogue_);
        OpenMainWindow();
        Node("Games").Expand(true, false);
    }
};

TEST_F(SelectionTest, APlainClickSelectsOnlyTheEntryUnderThePointer) {
    List().LeftButtonDown(PointOn("Arcade"), Left);
    List().LeftButtonDown(PointOn("Strategy"), Left);
    EXPECT_EQ(Selected(List()), (std::vector<std::string>{"Strategy"}));
    EXPECT_EQ(List().SelectedCount(), 1);
    // Beside every bitmap: nothing.
    List().LeftButtonDown({300, 300}, Left);
    EXPECT_TRUE(Selected(List()).empty());
    EXPECT_EQ(List().SelectedCount(), 0);
}

TEST_F(SelectionTest, ShiftAndClickAddsToTheSelection) {
    List().LeftButtonDown(PointOn("Arcade"), Left);
    List().LeftButtonDown(PointOn("Archive"), ShiftLeft);
    EXPECT_EQ(Selected(List()), (std::vector<std::string>{"Archive", "Arcade"}));
    EXPECT_EQ(List().SelectedCount(), 2);
    // A selected entry clicked again with Shift stays selected, counted once.
    List().LeftButtonDown(PointOn("Archive"), ShiftLeft);
    EXPECT_EQ(List().SelectedCount(), 2);
    // Shift with another button held is not the Shift click.
    List().LeftButtonDown(PointOn("Strategy"), ShiftLeft | win::key_state::RightButton);
    EXPECT_EQ(Selected(List()), (std::vector<std::string>{"Strategy"}));
}

TEST_F(SelectionTest, ADoubleClickOpensTheEntryAndLeavesNothingSelected) {
    List().LeftDoubleClick(PointOn("Arcade"), Left);
    EXPECT_TRUE(Node("Arcade").Entry()->expanded);
    EXPECT_EQ(List().SelectedCount(), 0);
}

TEST_F(SelectionTest, ARightClickDoesNothingWhileNoMoveIsPending) {
    List().RightButtonDown(PointOn("Arcade"), win::key_state::RightButton);
    EXPECT_TRUE(Selected(List()).empty());
    EXPECT_FALSE(Node("Arcade").Entry()->expanded);
}

class StartUpLibrariesTest : public TreeTest {};

TEST_F(StartUpLibrariesTest, OfTwoLibrariesWithOneNameOnlyTheFirstReadIsShown) {
    catalogue_.AddLibrary("Games", 1);
    catalogue_.AddLibrary("GAMES", 2);
    catalogue_.AddLibrary("Archive", 3);
    OpenMainWindow();
    EXPECT_EQ(Layout(), "Archive 10,9\nGames 10,43\n");
    EXPECT_EQ(Node("Games").Colour(), 1);
}

}  // namespace
}  // namespace tree_test
