// On the toolkit's offscreen screen: a picture for a person to look at, the
// main window holding the two libraries of the scenario catalogue, Games
// expanded to its boxes and bins in their colours, one bin selected, saved
// into the build folder's screenshots/ (DW_SCREENSHOT_FOLDER); and the
// selection moved with the keyboard's keys as the toolkit delivers them.

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/process.h"
#include "platform/win/qt/client_area_widget.h"
#include "platform/win/qt/frame_window_widget.h"
#include "platform/win/qt/qt_backend.h"
#include "platform/win/qt/screen_backend.h"
#include "platform/win/qt/window_image.h"
#include "scenario_catalogue.h"
#include "tree/repository_bitmaps.h"
#include "tree/repository_list.h"
#include "tree_fixture.h"

namespace tree_test {
namespace {

class TreeScreenshot : public TreeTest {};

TEST_F(TreeScreenshot, TwoLibrariesOneExpandedToItsBinsWithABinSelected) {
    win::qt::Install();
    BuildScenarioCatalogue(catalogue_);
    OpenMainWindow();
    tree::LoadRepositoryBitmaps();
    Node("Games").Expand(true, true);
    Node("Strategy").Expand(true, true);
    Node("Arcade").Expand(true, true);
    List().SelectAt(PointOn("Shooters"));
    window_->Invalidate(true);
    for (int round = 0; round < 5; ++round) win::DispatchWaitingMessages();

    const std::string folder = DW_SCREENSHOT_FOLDER;
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/tree-MAIN-expanded-libraries.png";
    ASSERT_TRUE(win::qt::SaveWindowImage(*window_, path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    window_->Destroy();
}

// The selected entries' names, top to bottom.
std::string SelectedNames(tree::RepositoryList& list) {
    std::vector<tree::ListEntry*> entries = list.Entries();
    std::sort(entries.begin(), entries.end(),
              [](const tree::ListEntry* a, const tree::ListEntry* b) { return a->rect.top < b->rect.top; });
    std::string names;
    for (const tree::ListEntry* entry : entries) {
        if (!entry->selected) continue;
        if (!names.empty()) names += ", ";
        names += entry->node->Name();
    }
    return names;
}

class TreeKeyboard : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        win::qt::Install();
    }
    void Settle() {
        for (int round = 0; round < 5; ++round) win::DispatchWaitingMessages();
    }
    win::qt::ClientAreaWidget& ClientArea() {
        win::qt::FrameWindowWidget* frame = win::qt::ScreenBackend::Instance()->FrameWidgetOf(*window_);
        EXPECT_NE(frame, nullptr);
        return frame->ClientArea();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&ClientArea(), key, modifiers);
        Settle();
    }
};

TEST_F(TreeKeyboard, TheFreeKeysMoveTheSelectionThroughTheShownEntries) {
    BuildScenarioCatalogue(catalogue_);
    OpenMainWindow();
    Node("Games").Expand(true, true);
    Settle();
    const std::string gamesExpanded = "Archive 10,9\nGames 10,43\n  Arcade 44,77\n  Strategy 44,111\n";
    ASSERT_EQ(Layout(), gamesExpanded);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* selected;  // afterwards, top to bottom
    };
    const Step steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, "Archive"},  // nothing selected: the first
        {Qt::Key_Tab, Qt::NoModifier, "Games"},
        {Qt::Key_Tab, Qt::NoModifier, "Arcade"},
        {Qt::Key_Right, Qt::NoModifier, "Arcade"},  // expanded: its bins show
        {Qt::Key_Tab, Qt::NoModifier, "Puzzles"},
        {Qt::Key_Tab, Qt::ControlModifier, "Puzzles, Shooters"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Arcade"},  // before the first selected
        {Qt::Key_Left, Qt::NoModifier, "Arcade"},        // collapsed
        {Qt::Key_Left, Qt::NoModifier, "Games"},         // not expanded: its parent
        {Qt::Key_End, Qt::NoModifier, "Strategy"},
        {Qt::Key_Tab, Qt::NoModifier, "Strategy"},  // the last stays
        {Qt::Key_Home, Qt::ShiftModifier, "Archive, Strategy"},
        {Qt::Key_Home, Qt::NoModifier, "Archive"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Archive"},  // the first stays
        {Qt::Key_End, Qt::NoModifier, "Strategy"},
        {Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier, "Arcade, Strategy"},
        {Qt::Key_End, Qt::ShiftModifier, "Arcade, Strategy"},  // counted once
    };
    for (const Step& step : steps) {
        Press(step.key, step.modifiers);
        EXPECT_EQ(SelectedNames(List()), step.selected)
            << QTest::toString(QKeySequence(step.key | step.modifiers));
    }
    EXPECT_EQ(List().SelectedCount(), 2);
    EXPECT_FALSE(Node("Arcade").Entry()->expanded);
    EXPECT_EQ(Layout(), gamesExpanded);
}

TEST_F(TreeKeyboard, TheEntryMovedToIsScrolledIntoView) {
    for (int k = 0; k < 30; ++k) catalogue_.AddLibrary("Shelf " + std::to_string(10 + k), 1);
    OpenMainWindow();
    window_->Invalidate(true);
    Settle();
    ASSERT_TRUE(window_->IsScrollBarShown());
    Press(Qt::Key_End, Qt::NoModifier);
    EXPECT_EQ(SelectedNames(List()), "Shelf 39");
    EXPECT_EQ(window_->ScrollPos(), window_->ScrollMax());
    const tree::ListEntry& last = *Node("Shelf 39").Entry();
    EXPECT_LE(List().ScreenRect(last).bottom, window_->ClientRect().Height());
    Press(Qt::Key_Home, Qt::NoModifier);
    EXPECT_EQ(SelectedNames(List()), "Shelf 10");
    EXPECT_EQ(window_->ScrollPos(), 0);
}

// The name beside a bitmap is part of the entry for the mouse.
TEST_F(TreeKeyboard, ClickingAnEntrysNameSelectsIt) {
    BuildScenarioCatalogue(catalogue_);
    OpenMainWindow();
    Settle();
    const win::Rect games = RectOf("Games");
    QTest::mouseClick(&ClientArea(), Qt::LeftButton, Qt::NoModifier, QPoint(games.right + 20, games.top + 14));
    Settle();
    EXPECT_EQ(SelectedNames(List()), "Games");
    QTest::mouseClick(&ClientArea(), Qt::LeftButton, Qt::NoModifier, QPoint(games.right + 300, games.top + 14));
    Settle();
    EXPECT_EQ(SelectedNames(List()), "");
}

}  // namespace
}  // namespace tree_test

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
