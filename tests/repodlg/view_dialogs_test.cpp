// The View Library, View Box and View Bin dialogs: their lists read from the
// files, names and comments written back, views opened from views and the
// caller's list refreshed, deletion of children.

#include <string>
#include <vector>

#include "disk/disk_node.h"
#include "platform/win/process.h"
#include "repodlg/repository_dialogs.h"
#include "repodlg/view_repository_dialog.h"
#include "repodlg_fixture.h"
#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/lib_record.h"
#include "tree/bin_node.h"
#include "tree/box_node.h"
#include "tree/children_list.h"

namespace repodlg {
namespace {

using namespace view_repository;

// What a view shows.
struct ViewLook {
    std::string name;
    std::string comment;
    std::vector<std::string> lines;
    std::string library;
    std::string box;
    bool printEnabled = true;
    int right = 0;
};

ViewLook LookAt(win::WindowHandle handle) {
    ViewLook look;
    ViewRepositoryDlg* view = FindRepositoryView(handle);
    if (!view) return look;
    look.name = view->Edit(NameEdit).Text();
    look.comment = view->Edit(CommentEdit).Text();
    for (const auto& line : view->List(Children).Lines()) look.lines.push_back(line.text);
    if (view->FindControl(LibraryName)) look.library = view->Static(LibraryName).Text();
    if (view->FindControl(BoxName)) look.box = view->Static(BoxName).Text();
    look.printEnabled = view->Button(PrintButton).IsEnabled();
    look.right = view->WindowRect().right;
    return look;
}

void CloseIfOpen(win::WindowHandle handle) {
    if (ViewRepositoryDlg* view = FindRepositoryView(handle)) view->Destroy();
}

class ViewDialogTest : public testing::RepositoryDialogTest {
protected:
    // Makes the catalogue, opens a view on one of its nodes, lets the script
    // act and looks at the views named afterwards.
    int RunView(const std::string& script, const std::function<win::Dialog*(testing::TestMainWindow&)>& open,
                const std::function<void()>& afterwards = nullptr) {
        return Run(script, [&](testing::TestMainWindow& mainWindow) {
            win::Dialog* view = open(mainWindow);
            ASSERT_NE(view, nullptr);
            first_ = view->Handle();
            before_ = LookAt(first_);
            mainRight_ = mainWindow.WindowRect().right;
            win::RunMessageLoop(mainWindow);
            after_ = LookAt(first_);
            CloseIfOpen(first_);
            if (afterwards) afterwards();
        });
    }

    tree::LibNode& Games() {
        tree::LibNode& games = MakeLibrary("Games");
        games.SetComment("Everything that plays");
        games.WriteBack();
        arcade_ = &MakeBox(games, "Arcade");
        MakeBox(games, "Boards");
        tree::LibNode& tools = MakeLibrary("Tools");
        MakeBox(tools, "Editors");
        return games;
    }

    win::WindowHandle first_ = win::NoWindow;
    ViewLook before_;
    ViewLook after_;
    int mainRight_ = 0;
    tree::BoxNode* arcade_ = nullptr;
};

TEST_F(ViewDialogTest, ALibraryViewListsItsBoxesAndOkUntouchedWritesNothing) {
    std::vector<std::uint8_t> libraryFile;
    std::vector<std::uint8_t> boxFile;
    EXPECT_EQ(RunView("dialog VIEWLIBDLG\nclick 1\n",
                      [&](testing::TestMainWindow& mainWindow) {
                          tree::LibNode& games = Games();
                          libraryFile = start_->ReadHostFile("DWLIB.DAT");
                          boxFile = start_->ReadHostFile("DWBOX.DAT");
                          return OpenLibraryView(games, &mainWindow);
                      }),
              0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog VIEWLIBDLG open modeless", "dialog VIEWLIBDLG end 1"}));
    EXPECT_EQ(before_.name, "Games");
    EXPECT_EQ(before_.comment, "Everything that plays");
    EXPECT_EQ(before_.lines, (std::vector<std::string>{"Arcade", "Boards"}));
    EXPECT_TRUE(before_.printEnabled);  // a list with lines can be printed
    EXPECT_EQ(before_.right, mainRight_ - 35);
    EXPECT_EQ(start_->ReadHostFile("DWLIB.DAT"), libraryFile);
    EXPECT_EQ(start_->ReadHostFile("DWBOX.DAT"), boxFile);
}

TEST_F(ViewDialogTest, AnEmptyLibraryHasNothingToViewOrDelete) {
    EXPECT_EQ(RunView("dialog VIEWLIBDLG\nclick 1948\nanswer OK\nclick 999\nanswer OK\nclick 1\n",
                      [&](testing::TestMainWindow& mainWindow) {
                          return OpenLibraryView(MakeLibrary("Empty"), &mainWindow);
                      }),
              0);
    EXPECT_TRUE(before_.lines.empty());
    EXPECT_FALSE(before_.printEnabled);
    EXPECT_EQ(transcript_,
              (std::vector<std::string>{
                  "dialog VIEWLIBDLG open modeless",
                  "box caption=\"Error\" text=\"You didn't select a list box element.\" icon=exclamation buttons=ok "
                  "beep=1 owner=VIEWLIBDLG -> OK",
                  "box caption=\"Error\" text=\"You didn't select an item from the list box to be deleted.\" "
                  "icon=exclamation buttons=ok beep=1 owner=VIEWLIBDLG -> OK",
                  "dialog VIEWLIBDLG end 1"}));
}

TEST_F(ViewDialogTest, ABoxRenamedInItsViewIsRenamedInTheLibraryViewTheFileAndTheTree) {
    EXPECT_EQ(RunView("dialog VIEWLIBDLG\nselectindex 181 0\nclick 1948\ndialog VIEWBOXDLG\ntype 101 \"Zapper\"\n"
                      "type 110 \"Shoot them\"\nclick 1\n",
                      [&](testing::TestMainWindow& mainWindow) {
                          win::Dialog* view = OpenLibraryView(Games(), &mainWindow);
                          return view;
                      }),
              0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog VIEWLIBDLG open modeless",
                                                     "dialog VIEWBOXDLG open modeless", "dialog VIEWBOXDLG end 1",
                                                     "dialog VIEWLIBDLG close"}));
    EXPECT_EQ(after_.lines, (std::vector<std::string>{"Boards", "Zapper"}));
    const auto boxes = Records<store::BoxRecord>(store::DataFile::Box);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].name, "Zapper");
    EXPECT_EQ(boxes[0].comment, "Shoot them");
}

TEST_F(ViewDialogTest, TheTreesOwnNodeOfARenamedBoxTakesTheNewName) {
    std::string treeName;
    std::string libraryShown;
    std::unique_ptr<tree::BoxNode> viewed;
    EXPECT_EQ(RunView(
                  "dialog VIEWBOXDLG\ntype 101 \"Zapper\"\nclick 1\n",
                  [&](testing::TestMainWindow& mainWindow) {
                      Games();
                      // The box as a view opened from a library view holds it: an object of its own.
                      viewed = tree::BoxNode::Load(Records<store::BoxRecord>(store::DataFile::Box)[0]);
                      viewed->SetParent(arcade_->Parent());
                      win::Dialog* view = OpenBoxView(*viewed, &mainWindow);
                      libraryShown = LookAt(view->Handle()).library;
                      return view;
                  },
                  [&] {
                      treeName = arcade_->Name();
                  }),
              0);
    EXPECT_EQ(libraryShown, "Games");
    EXPECT_EQ(treeName, "Zapper");
    EXPECT_EQ(Records<store::BoxRecord>(store::DataFile::Box)[0].name, "Zapper");
}

TEST_F(ViewDialogTest, DeletingTwoBoxesAsksForEachLastLineFirstAndCloses) {
    EXPECT_EQ(RunView("dialog VIEWLIBDLG\nselectindex 181 0\nselectindex 181 1\nclick 999\nanswer CANCEL\n"
                      "answer OK\n",
                      [&](testing::TestMainWindow& mainWindow) { return OpenLibraryView(Games(), &mainWindow); }),
              0);
    EXPECT_EQ(transcript_,
              (std::vector<std::string>{
                  "dialog VIEWLIBDLG open modeless",
                  "box caption=\"Warning!\" text=\"Please confirm the deletion of the Box, Boards\" "
                  "icon=exclamation buttons=okcancel beep=1 owner=VIEWLIBDLG -> CANCEL",
                  "box caption=\"Warning!\" text=\"Please confirm the deletion of the Box, Arcade\" "
                  "icon=exclamation buttons=okcancel beep=1 owner=VIEWLIBDLG -> OK",
                  "cursor wait", "cursor arrow", "dialog VIEWLIBDLG end 1"}));
    std::vector<std::string> active;
    for (const auto& record : Records<store::BoxRecord>(store::DataFile::Box)) active.push_back(record.name);
    EXPECT_EQ(active, (std::vector<std::string>{"Boards", "Editors"}));
}

TEST_F(ViewDialogTest, ABinViewNamesItsBoxAndLibraryAndListsItsDisks) {
    EXPECT_EQ(RunView("dialog VIEWBINDLG\nclick 1\n",
                      [&](testing::TestMainWindow& mainWindow) {
                          tree::LibNode& games = Games();
                          (void)games;
                          tree::BinNode& shelf = MakeBin(*arcade_, "Shelf");
                          for (const char* name : {"Pinball", "Asteroids"}) {
                              auto disk = disk::DiskNode::Init(name, "", 0);
                              disk->SetOwnerId(store::Level::Library, shelf.LibraryId());
                              disk->SetOwnerId(store::Level::Box, shelf.BoxId());
                              disk->SetOwnerId(store::Level::Bin, shelf.Identifier());
                              disk->WriteBack();
                          }
                          return OpenBinView(shelf, &mainWindow);
                      }),
              0);
    EXPECT_EQ(before_.library, "Games");
    EXPECT_EQ(before_.box, "Arcade");
    EXPECT_EQ(before_.lines, (std::vector<std::string>{"Asteroids", "Pinball"}));
}

TEST_F(ViewDialogTest, ABinWhoseLibraryIsGoneSaysSo) {
    EXPECT_EQ(RunView("answer OK\ndialog VIEWBINDLG\nclick 1\n",
                      [&](testing::TestMainWindow& mainWindow) {
                          Games();
                          tree::BinNode& shelf = MakeBin(*arcade_, "Shelf");
                          shelf.SetOwnerId(store::Level::Library, 4711);
                          return OpenBinView(shelf, &mainWindow);
                      }),
              0);
    EXPECT_EQ(before_.library, "Library Not Found");
    ASSERT_GE(transcript_.size(), 2u);
    EXPECT_EQ(transcript_[0],
              "box caption=\"Error\" text=\"Library Not Found\" icon=exclamation buttons=ok beep=1 owner=none -> OK");
}

TEST_F(ViewDialogTest, ABoxViewOutlivesTheLibraryViewItWasOpenedFrom) {
    EXPECT_EQ(RunView("dialog VIEWLIBDLG\nselectindex 181 1\nclick 1948\nclick 1\ndialog VIEWBOXDLG\n"
                      "type 101 \"Chess\"\nclick 1\n",
                      [&](testing::TestMainWindow& mainWindow) { return OpenLibraryView(Games(), &mainWindow); }),
              0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog VIEWLIBDLG open modeless",
                                                     "dialog VIEWBOXDLG open modeless", "dialog VIEWLIBDLG end 1",
                                                     "dialog VIEWBOXDLG end 1"}));
    EXPECT_EQ(Records<store::BoxRecord>(store::DataFile::Box)[1].name, "Chess");
}

}  // namespace
}  // namespace repodlg

namespace repodlg {
namespace {

TEST_F(ViewDialogTest, AViewOfALibraryDeletedMeanwhileWritesNothing) {
    EXPECT_EQ(RunView("dialog VIEWLIBDLG\ntype 101 \"Renamed\"\nclick 1\n",
                      [&](testing::TestMainWindow& mainWindow) {
                          tree::LibNode& games = Games();
                          win::Dialog* view = OpenLibraryView(games, &mainWindow);
                          EXPECT_EQ(games.Delete(false), tree::DeleteOutcome::Deleted);
                          return view;
                      }),
              0);
    const auto libraries = AllRecords<store::LibRecord>(store::DataFile::Library);
    ASSERT_EQ(libraries.size(), 2u);
    EXPECT_EQ(libraries[0].name, "Games");
    EXPECT_EQ(libraries[0].status, store::RecordStatus::Deleted);
}

}  // namespace
}  // namespace repodlg
