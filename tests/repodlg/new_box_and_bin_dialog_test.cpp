// The New Box and New Bin dialogs: the records they write with their
// ancestors, the children and entries they show, and the files in an error
// state.

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/store_reporter.h"
#include "repodlg/repository_dialogs.h"
#include "repodlg_fixture.h"
#include "store/bin_record.h"
#include "store/box_record.h"
#include "tree/bin_node.h"
#include "tree/box_node.h"
#include "tree/children_list.h"
#include "tree/geometry.h"
#include "tree/list_entry.h"
#include "tree/repository_list.h"
#include "tests/support/test_name.h"

namespace repodlg {
namespace {

class NewBoxAndBinTest : public testing::RepositoryDialogTest {};

const std::string NoBoxMemory =
    "box caption=\"Notification\" text=\"Unable to allocate memory for the box.\" icon=exclamation "
    "buttons=retrycancel beep=1 owner=NEWBOXDLG -> ";

TEST_F(NewBoxAndBinTest, ABoxIsWrittenWithItsLibraryAndShownBelowIt) {
    win::Rect libraryRect;
    win::Rect boxRect;
    bool expanded = false;
    std::vector<std::string> children;
    std::int32_t libraryId = -1;
    EXPECT_EQ(Run("dialog NEWBOXDLG\ntype 101 \"Arcade\"\ntype 110 \"Old ones\"\ncheck 113\nclick 1\n",
                  [&](testing::TestMainWindow& mainWindow) {
                      tree::LibNode& library = MakeLibrary("Games");
                      MakeLibrary("Other");
                      libraryId = library.Identifier();
                      EXPECT_EQ(RunNewBoxDialog(&mainWindow, library), win::IdOk);
                      children = ChildNames(library);
                      expanded = library.Entry()->expanded;
                      libraryRect = library.Entry()->rect;
                      const tree::RepositoryNode& box = library.Children()->At(0);
                      ASSERT_NE(box.Entry(), nullptr);
                      boxRect = box.Entry()->rect;
                  }),
              0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog NEWBOXDLG open modal", "dialog NEWBOXDLG end 1"}));
    const auto boxes = Records<store::BoxRecord>(store::DataFile::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].name, "Arcade");
    EXPECT_EQ(boxes[0].comment, "Old ones");
    EXPECT_EQ(boxes[0].colour, store::colour::Green);
    EXPECT_EQ(boxes[0].libraryId, libraryId);
    EXPECT_EQ(children, (std::vector<std::string>{"Arcade"}));
    EXPECT_TRUE(expanded);
    EXPECT_EQ(boxRect, tree::ChildRect(libraryRect, 1));
}

TEST_F(NewBoxAndBinTest, NextThreeTimesThenCancelLeavesThreeBoxesInTheFileAndTheList) {
    std::vector<std::string> children;
    std::size_t boxEntries = 0;
    EXPECT_EQ(Run("dialog NEWBOXDLG\ntype 101 \"C\"\nclick 556\ntype 101 \"A\"\nclick 556\ntype 101 \"B\"\n"
                  "click 556\nclick 2\n",
                  [&](testing::TestMainWindow& mainWindow) {
                      tree::LibNode& library = MakeLibrary("Games");
                      EXPECT_EQ(RunNewBoxDialog(&mainWindow, library), win::IdCancel);
                      children = ChildNames(library);
                      for (const tree::ListEntry* entry : tree::TheRepositoryList()->Entries())
                          if (entry->level == store::Level::Box) ++boxEntries;
                  }),
              0);
    EXPECT_EQ(Records<store::BoxRecord>(store::DataFile::Box).size(), 3u);
    EXPECT_EQ(children, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(boxEntries, 3u);
}

TEST_F(NewBoxAndBinTest, ARepeatedBoxNameIsWrittenButListedOnceAndTheRowsStayInStep) {
    std::vector<std::string> children;
    win::Rect gamesRect;
    win::Rect zooRect;
    EXPECT_EQ(Run("dialog NEWBOXDLG\ntype 101 \"Same\"\nclick 556\ntype 101 \"SAME\"\nclick 1\n",
                  [&](testing::TestMainWindow& mainWindow) {
                      tree::LibNode& games = MakeLibrary("Games");
                      tree::LibNode& zoo = MakeLibrary("Zoo");
                      EXPECT_EQ(RunNewBoxDialog(&mainWindow, games), win::IdOk);
                      children = ChildNames(games);
                      gamesRect = games.Entry()->rect;
                      zooRect = zoo.Entry()->rect;
                  }),
              0);
    EXPECT_EQ(Records<store::BoxRecord>(store::DataFile::Box).size(), 2u);
    EXPECT_EQ(children, (std::vector<std::string>{"Same"}));
    EXPECT_EQ(zooRect.top, gamesRect.top + 2 * tree::RowPitch);
}

TEST_F(NewBoxAndBinTest, AMissingBoxNameAsksForOne) {
    EXPECT_EQ(Run("dialog NEWBOXDLG\nclick 1\nanswer CANCEL\n",
                  [&](testing::TestMainWindow& mainWindow) {
                      RunNewBoxDialog(&mainWindow, MakeLibrary("Games"));
                  }),
              0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{
                               "dialog NEWBOXDLG open modal",
                               "box caption=\"Notification\" text=\"Please provide a name for the box.\" icon=stop "
                               "buttons=retrycancel beep=1 owner=NEWBOXDLG -> CANCEL",
                               // closing expands the library, which reads DWBOX.DAT for boxes
                               "cursor wait", "cursor arrow", "dialog NEWBOXDLG end 1"}));
    EXPECT_TRUE(Records<store::BoxRecord>(store::DataFile::Box).empty());
}

TEST_F(NewBoxAndBinTest, ABoxFileInAnErrorStateMakesNoBox) {
    EXPECT_EQ(Run("dialog NEWBOXDLG\ntype 101 \"Arcade\"\nclick 1\nanswer OK\nanswer CANCEL\n",
                  [&](testing::TestMainWindow& mainWindow) {
                      tree::LibNode& library = MakeLibrary("Games");
                      store::GetDataFile(store::DataFile::Box).Stream().SetError(store::StreamError::Write);
                      RunNewBoxDialog(&mainWindow, library);
                      store::GetDataFile(store::DataFile::Box).Stream().ClearError();
                      EXPECT_TRUE(ChildNames(library).empty());
                  }),
              0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{
                               "dialog NEWBOXDLG open modal",
                               "box caption=\"Error\" text=\"Unable to write box record to DWBOX.DAT.\" "
                               "icon=exclamation buttons=ok beep=1 owner=main -> OK",
                               NoBoxMemory + "CANCEL", "cursor wait", "cursor arrow", "dialog NEWBOXDLG end 1"}));
    EXPECT_TRUE(Records<store::BoxRecord>(store::DataFile::Box).empty());
}

TEST_F(NewBoxAndBinTest, ABinIsWrittenWithItsLibraryAndBox) {
    std::int32_t libraryId = -1;
    std::int32_t boxId = -1;
    std::vector<std::string> children;
    EXPECT_EQ(Run("dialog NEWBINDLG\ntype 101 \"Shelf\"\nclick 1\n",
                  [&](testing::TestMainWindow& mainWindow) {
                      MakeLibrary("First");
                      tree::LibNode& library = MakeLibrary("Games");
                      MakeBox(library, "Zero");
                      tree::BoxNode& box = MakeBox(library, "Arcade");
                      libraryId = library.Identifier();
                      boxId = box.Identifier();
                      library.Expand(true, true);
                      EXPECT_EQ(RunNewBinDialog(&mainWindow, box), win::IdOk);
                      children = ChildNames(box);
                      EXPECT_TRUE(box.Entry()->expanded);
                  }),
              0);
    const auto bins = Records<store::BinRecord>(store::DataFile::Bin);
    ASSERT_EQ(bins.size(), 1u);
    EXPECT_EQ(bins[0].name, "Shelf");
    EXPECT_EQ(bins[0].libraryId, libraryId);
    EXPECT_EQ(bins[0].boxId, boxId);
    EXPECT_EQ(bins[0].spare, 0);
    EXPECT_EQ(children, (std::vector<std::string>{"Shelf"}));
}

TEST_F(NewBoxAndBinTest, CancelAfterNextShowsEveryBinWithTheRowsBelowInStep) {
    std::vector<std::string> children;
    win::Rect firstRect;
    win::Rect secondRect;
    EXPECT_EQ(Run("dialog NEWBINDLG\ntype 101 \"New1\"\nclick 556\ntype 101 \"New2\"\nclick 556\nclick 2\n",
                  [&](testing::TestMainWindow& mainWindow) {
                      tree::LibNode& library = MakeLibrary("Games");
                      tree::BoxNode& first = MakeBox(library, "A");
                      tree::BoxNode& second = MakeBox(library, "B");
                      MakeBin(first, "Old");
                      library.Expand(true, true);
                      first.Expand(true, true);
                      EXPECT_EQ(RunNewBinDialog(&mainWindow, first), win::IdCancel);
                      children = ChildNames(first);
                      firstRect = first.Entry()->rect;
                      secondRect = second.Entry()->rect;
                  }),
              0);
    EXPECT_EQ(Records<store::BinRecord>(store::DataFile::Bin).size(), 3u);
    EXPECT_EQ(children, (std::vector<std::string>{"New1", "New2", "Old"}));
    EXPECT_EQ(secondRect.top, firstRect.top + 4 * tree::RowPitch);
}

TEST_F(NewBoxAndBinTest, AMissingBinNameAsksForOne) {
    EXPECT_EQ(Run("dialog NEWBINDLG\nclick 556\nanswer CANCEL\n",
                  [&](testing::TestMainWindow& mainWindow) {
                      tree::LibNode& library = MakeLibrary("Games");
                      RunNewBinDialog(&mainWindow, MakeBox(library, "A"));
                  }),
              0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{
                               "dialog NEWBINDLG open modal",
                               "box caption=\"Notification\" text=\"Please provide a name for the bin.\" icon=stop "
                               "buttons=retrycancel beep=1 owner=NEWBINDLG -> CANCEL",
                               "dialog NEWBINDLG end 1"}));
}

}  // namespace
}  // namespace repodlg

namespace repodlg {
namespace {

// A level file that can be neither opened nor created: the store's own
// message (its termination held back here), then the dialog's, and no dialog.
struct UnopenableFileCase {
    store::DataFile file;
    const char* fileName;
    const char* message;
};

using dw::test::TestNameOf;

void PrintTo(const UnopenableFileCase& c, std::ostream* out) { *out << TestNameOf(c.fileName); }

class UnopenableFileTest : public testing::RepositoryDialogTest,
                           public ::testing::WithParamInterface<UnopenableFileCase> {
protected:
    void SetUp() override {
        testing::RepositoryDialogTest::SetUp();
        store::SetReporter(nullptr);  // silent, and it does not end the program
    }
    void TearDown() override {
        app::InstallStoreReporter();
        testing::RepositoryDialogTest::TearDown();
    }
};

TEST_P(UnopenableFileTest, OnlyTheMessageAppears) {
    const UnopenableFileCase& c = GetParam();
    int result = -5;
    EXPECT_EQ(Run("answer OK\n",
                  [&](testing::TestMainWindow& mainWindow) {
                      tree::LibNode& library = MakeLibrary("Games");
                      tree::BoxNode& box = MakeBox(library, "Arcade");
                      store::CloseDataFile(c.file);
                      std::filesystem::remove(start_->HostPath(c.fileName));
                      std::filesystem::create_directory(start_->HostPath(c.fileName));
                      if (c.file == store::DataFile::Library) result = RunNewLibraryDialog(&mainWindow);
                      if (c.file == store::DataFile::Box) result = RunNewBoxDialog(&mainWindow, library);
                      if (c.file == store::DataFile::Bin) result = RunNewBinDialog(&mainWindow, box);
                  }),
              0);
    EXPECT_EQ(result, NoDialog);
    EXPECT_EQ(transcript_, (std::vector<std::string>{std::string("box caption=\"Error\" text=\"") + c.message +
                                                     "\" icon=exclamation buttons=ok beep=1 owner=main -> OK"}));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, UnopenableFileTest,
    ::testing::Values(UnopenableFileCase{store::DataFile::Library, "DWLIB.DAT", "The Library Data file is not opened."},
                      UnopenableFileCase{store::DataFile::Box, "DWBOX.DAT",
                                         "'DWBOX.DAT' is not opened. Cannot add new box."},
                      UnopenableFileCase{store::DataFile::Bin, "DWBIN.DAT",
                                         "'DWBIN.DAT' is not opened. Cannot add new bin."}));

}  // namespace
}  // namespace repodlg
