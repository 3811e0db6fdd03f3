// One record, one truth: the repository tree's nodes and the objects of the
// view dialogs are copies of the same records. Whatever copy writes a record
// last, the file keeps every field another copy wrote since; a record deleted
// through one copy never comes back through another, and the tree stops
// showing it. Each case is a scripted session with the main window, its
// tree and the views, as a user drives them.

#include <algorithm>
#include <string>
#include <vector>

#include "disk/disk_node.h"
#include "platform/dos/drive_table.h"
#include "platform/win/process.h"
#include "repodlg/repository_dialogs.h"
#include "repodlg_fixture.h"
#include "shared/removable_drive_map.h"
#include "store/records.h"
#include "store/repository_writing.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tree/children_list.h"
#include "tree/library_collection.h"
#include "tree/repository_list.h"
#include "tree/repository_list_area.h"
#include "tree/tree_start_up.h"

namespace repodlg {
namespace {

constexpr auto Active = store::RecordStatus::Active;
constexpr auto Deleted = store::RecordStatus::Deleted;

// The floppy as recorded, empty, and as it is now, with one file of five
// 1024-byte clusters.
constexpr std::int32_t Capacity = 730112;
constexpr std::int32_t FreeWhenRecorded = Capacity;
constexpr std::int32_t FreeNow = Capacity - 5 * 1024;

// The catalogue: library Home with the boxes Cupboard and Desk; Desk holds
// the bins Drawer and Shelf; Drawer holds the disk Letters (floppy LETTERS,
// recorded when it was empty). At start-up, with Home, Desk and Drawer
// expanded, the main window shows:
//   Home 10,9 / Cupboard 44,43 / Desk 44,77 / Drawer 78,111 / Letters 112,145 / Shelf 78,179
class OneRecordOneTruthTest : public testing::RepositoryDialogTest {
protected:
    void SetUp() override {
        RepositoryDialogTest::SetUp();
        if (HasFatalFailure()) return;
        image_ = (start_->ScratchFolder() / "letters.img").string();
        std::string error;
        ASSERT_TRUE(dw::test::MakeFloppyImage(image_, dw::test::FloppyFormatNamed("720K"), "LETTERS", &error))
            << error;
        dw::test::MtoolsImage floppy(image_);
        ASSERT_TRUE(floppy.WriteFile("\\README.TXT", std::string(5000, 'r'), 738000000));
        start_->LinkDrive('A', image_);
        start_->LinkDrive('B', dos::EmptyDriveTarget);
        shared::SetRemovableDriveMap(shared::BuildRemovableDriveMap());
        WriteCatalogue();
    }
    void TearDown() override {
        shared::SetRemovableDriveMap(std::string(26, shared::NotRemovable));
        RepositoryDialogTest::TearDown();
    }

    // Runs the script with the program's main window, its tree read from the
    // files as start-up reads it, and the views; `afterwards` looks at the
    // tree once the script is done.
    void RunSession(const std::string& script, const std::function<void()>& afterwards = nullptr) {
        const int code = Run(script, [&](testing::TestMainWindow& mainWindow) {
            ASSERT_TRUE(mainWindow.LoadMainAccelerators());
            mainWindow.SetClientArea(std::make_unique<tree::RepositoryListArea>());
            ASSERT_EQ(tree::LoadLibraries(), 1u);
            win::RunMessageLoop(mainWindow);
            if (afterwards) afterwards();
        });
        std::string transcript;
        for (const std::string& line : transcript_) transcript += line + "\n";
        ASSERT_EQ(code, 0) << transcript;
    }

    template <class Record>
    Record OnFile(store::DataFile file, const std::string& name) {
        for (const Record& record : AllRecords<Record>(file))
            if (record.name == name) return record;
        ADD_FAILURE() << name << " is not in the file";
        return Record{};
    }
    store::VolRecord Letters() { return OnFile<store::VolRecord>(store::DataFile::Volume, "Letters"); }

    static tree::RepositoryNode* Child(const tree::RepositoryNode& node, const std::string& name) {
        if (!node.Children()) return nullptr;
        for (std::size_t index = 0; index < node.Children()->Count(); ++index)
            if (node.Children()->At(index).Name() == name) return &node.Children()->At(index);
        return nullptr;
    }
    static tree::LibNode& Home() { return tree::TheLibraryCollection()->At(0); }
    static tree::RepositoryNode* Desk() { return Child(Home(), "Desk"); }

    std::string image_;

private:
    void WriteCatalogue() {
        store::LibRecord home;
        home.name = "Home";
        ASSERT_TRUE(store::WriteRepositoryRecord(home));
        store::BoxRecord desk;
        desk.name = "Desk";
        store::BoxRecord cupboard;
        cupboard.identifier = 1;
        cupboard.position = std::int32_t(store::BoxRecord::Length);
        cupboard.name = "Cupboard";
        ASSERT_TRUE(store::WriteRepositoryRecord(desk));
        ASSERT_TRUE(store::WriteRepositoryRecord(cupboard));
        store::BinRecord drawer;
        drawer.name = "Drawer";
        store::BinRecord shelf;
        shelf.identifier = 1;
        shelf.position = std::int32_t(store::BinRecord::Length);
        shelf.name = "Shelf";
        ASSERT_TRUE(store::WriteRepositoryRecord(drawer));
        ASSERT_TRUE(store::WriteRepositoryRecord(shelf));
        store::VolRecord letters;
        letters.name = "Letters";
        letters.label = "LETTERS";
        letters.capacity = Capacity;
        letters.freeSpace = FreeWhenRecorded;
        letters.scanned = 1;
        ASSERT_TRUE(store::WriteRepositoryRecord(letters));
    }
};

// Home, Desk and Drawer expanded (the tree reads the disk record), Drawer
// collapsed again so that it can be viewed; the disk node stays loaded.
const std::string ExpandToTheDisk = R"(
    dblclick 20 20
    dblclick 55 85
    dblclick 90 120
)";
const std::string LoadTheDiskAndCollapse = ExpandToTheDisk + R"(
    lclick 90 120
    command 105
)";
// View Bin of Drawer, View Disk of Letters from it, Update from drive A,
// OK in both.
const std::string UpdateThroughTheBinView = R"(
    lclick 90 120
    command 140
    dialog VIEWBINDLG
    select 181 "Letters"
    click 1948
    dialog VIEWVOLBLACK3DLG
    select 1910 "A"
    click 102
    answer OK
    click 1
    dialog VIEWBINDLG
    click 1
)";

TEST_F(OneRecordOneTruthTest, AMoveAfterAnUpdateThroughAViewKeepsTheUpdatesSpace) {
    RunSession(LoadTheDiskAndCollapse + UpdateThroughTheBinView + R"(
        dblclick 90 120
        lclick 120 150
        command 106
        rclick 90 185
    )");
    const store::VolRecord letters = Letters();
    EXPECT_EQ(letters.binId, 1);
    EXPECT_EQ(letters.capacity, Capacity);
    EXPECT_EQ(letters.freeSpace, FreeNow);
    EXPECT_EQ(letters.scanned, 1);
    EXPECT_TRUE(dw::test::CheckImage(image_).clean);
}

// After an Update through a view, whatever the tree's node of the disk
// writes keeps the Update's space: a rename in the tree's own View Disk, a
// move, a colour change.
TEST_F(OneRecordOneTruthTest, ARenameInTheTreesViewAfterAnUpdateThroughAViewKeepsTheUpdatesSpace) {
    RunSession(LoadTheDiskAndCollapse + UpdateThroughTheBinView + R"(
        dblclick 90 120
        dblclick 120 150
        dialog VIEWVOLBLACK3DLG
        type 101 "Old Letters"
        click 1
    )");
    const store::VolRecord letters = OnFile<store::VolRecord>(store::DataFile::Volume, "Old Letters");
    EXPECT_EQ(letters.freeSpace, FreeNow);
    EXPECT_EQ(letters.binId, 0);
}

TEST_F(OneRecordOneTruthTest, AColourChangeOfTheTreesNodeAfterAnUpdateThroughAViewKeepsTheUpdatesSpace) {
    RunSession(LoadTheDiskAndCollapse + UpdateThroughTheBinView, [&] {
        tree::RepositoryNode* letters = Child(*Child(*Desk(), "Drawer"), "Letters");
        ASSERT_NE(letters, nullptr);
        letters->SetColour(store::colour::Red);
        EXPECT_TRUE(letters->WriteBack());
    });
    EXPECT_EQ(Letters().colour, store::colour::Red);
    EXPECT_EQ(Letters().freeSpace, FreeNow);
}

TEST_F(OneRecordOneTruthTest, TheTreesNodeShowsWhatAViewsCopyWrote) {
    RunSession(LoadTheDiskAndCollapse + UpdateThroughTheBinView, [&] {
        auto* letters = static_cast<disk::DiskNode*>(Child(*Child(*Desk(), "Drawer"), "Letters"));
        ASSERT_NE(letters, nullptr);
        EXPECT_EQ(letters->FreeSpace(), FreeNow);
    });
}

// A disk deleted in a View Bin dialog: the tree's node of it goes, and the
// View Disk the main window had opened on that node closes unsaved.
TEST_F(OneRecordOneTruthTest, ADiskDeletedInABinViewLeavesTheTree) {
    RunSession(ExpandToTheDisk + R"(
        dblclick 120 150
        lclick 90 120
        command 105
        lclick 90 120
        command 140
        dialog VIEWBINDLG
        select 181 "Letters"
        click 999
        answer OK
    )",
               [&] {
                   tree::RepositoryNode* drawer = Child(*Desk(), "Drawer");
                   ASSERT_NE(drawer, nullptr);
                   EXPECT_EQ(drawer->Children()->Count(), 0u);
               });
    EXPECT_EQ(Letters().status, Deleted);
    EXPECT_NE(std::find(transcript_.begin(), transcript_.end(), "dialog VIEWVOLBLACK3DLG close"), transcript_.end());
}

// The same from a View Bin dialog opened in a View Box dialog, whose bin is
// the box view's own copy: expanding Drawer again finds no disk.
TEST_F(OneRecordOneTruthTest, ADiskDeletedInABinViewOpenedFromABoxViewLeavesTheTree) {
    RunSession(ExpandToTheDisk + R"(
        lclick 55 85
        command 105
        lclick 55 85
        command 140
        dialog VIEWBOXDLG
        select 181 "Drawer"
        click 1948
        dialog VIEWBINDLG
        select 181 "Letters"
        click 999
        answer OK
        dblclick 55 85
        dblclick 90 120
        answer OK
    )");
    EXPECT_EQ(Letters().status, Deleted);
    EXPECT_NE(std::find(transcript_.begin(), transcript_.end(),
                        "box caption=\"Notification\" text=\"This bin contains no disks.\" icon=exclamation "
                        "buttons=ok beep=1 owner=main -> OK"),
              transcript_.end());
}

// A bin deleted in a View Box dialog opened from a View Library dialog goes
// from the tree with its disk: the bin the user then selects at its old
// place and moves is Shelf, and the deleted records stay deleted.
TEST_F(OneRecordOneTruthTest, ABinDeletedInANestedViewLeavesTheTreeAndIsNotMovedBackToLife) {
    RunSession(ExpandToTheDisk + R"(
        lclick 20 20
        command 105
        lclick 20 20
        command 140
        dialog VIEWLIBDLG
        select 181 "Desk"
        click 1948
        dialog VIEWBOXDLG
        select 181 "Drawer"
        click 999
        answer OK
        dblclick 20 20
        dblclick 55 85
        lclick 90 120
        command 106
        rclick 55 50
    )",
               [&] { EXPECT_EQ(ChildNames(*Desk()), std::vector<std::string>{}); });
    EXPECT_EQ(OnFile<store::BinRecord>(store::DataFile::Bin, "Drawer").status, Deleted);
    EXPECT_EQ(Letters().status, Deleted);
    const store::BinRecord shelf = OnFile<store::BinRecord>(store::DataFile::Bin, "Shelf");
    EXPECT_EQ(shelf.status, Active);
    EXPECT_EQ(shelf.boxId, 1);
}

// A box deleted in a View Library dialog goes from the tree with everything
// below it.
TEST_F(OneRecordOneTruthTest, ABoxDeletedInALibraryViewLeavesTheTree) {
    RunSession(ExpandToTheDisk + R"(
        lclick 20 20
        command 105
        lclick 20 20
        command 140
        dialog VIEWLIBDLG
        select 181 "Desk"
        click 999
        answer OK
    )",
               [&] { EXPECT_EQ(ChildNames(Home()), std::vector<std::string>{"Cupboard"}); });
    EXPECT_EQ(OnFile<store::BoxRecord>(store::DataFile::Box, "Desk").status, Deleted);
    EXPECT_EQ(OnFile<store::BinRecord>(store::DataFile::Bin, "Shelf").status, Deleted);
    EXPECT_EQ(Letters().status, Deleted);
}

// A library deleted in the main window while a View Box dialog shows its
// copy of one of the library's boxes: the box's OK writes nothing, and
// neither does a View Disk opened from a View Bin below it.
TEST_F(OneRecordOneTruthTest, WhatALibraryDeletionTookIsNotWrittenBackByTheViewsOfIt) {
    RunSession(R"(
        lclick 20 20
        command 140
        dialog VIEWLIBDLG
        select 181 "Desk"
        click 1948
        dialog VIEWBOXDLG
        select 181 "Drawer"
        click 1948
        dialog VIEWBINDLG
        select 181 "Letters"
        click 1948
        lclick 20 20
        command 101
        dialog VIEWBOXDLG
        type 101 "Bureau"
        click 1
    )",
               [&] { EXPECT_EQ(tree::TheLibraryCollection()->Count(), 0u); });
    EXPECT_EQ(OnFile<store::LibRecord>(store::DataFile::Library, "Home").status, Deleted);
    EXPECT_EQ(OnFile<store::BoxRecord>(store::DataFile::Box, "Desk").status, Deleted);
    EXPECT_EQ(Letters().status, Deleted);
    // The deleted disk's view closed with the deletion.
    EXPECT_NE(std::find(transcript_.begin(), transcript_.end(), "dialog VIEWVOLBLACK3DLG close"), transcript_.end());
}

// Deleting one disk in a View Bin dialog closes the dialog; the View Disk
// dialog of another of its disks stays open and its OK still saves.
TEST_F(OneRecordOneTruthTest, AViewDiskOutlivesTheDeletionThatClosedItsBinView) {
    store::VolRecord games;
    games.identifier = 1;
    games.position = std::int32_t(store::VolRecord::Length);
    games.name = "Games";
    games.label = "GAMES";
    ASSERT_TRUE(store::WriteRepositoryRecord(games));
    RunSession(R"(
        dblclick 20 20
        dblclick 55 85
        lclick 90 120
        command 140
        dialog VIEWBINDLG
        select 181 "Letters"
        click 1948
        dialog VIEWBINDLG
        select 181 "Games"
        click 999
        answer OK
        dialog VIEWVOLBLACK3DLG
        type 101 "Old Letters"
        click 1
    )");
    EXPECT_EQ(OnFile<store::VolRecord>(store::DataFile::Volume, "Games").status, Deleted);
    const store::VolRecord letters = OnFile<store::VolRecord>(store::DataFile::Volume, "Old Letters");
    EXPECT_EQ(letters.status, Active);
    EXPECT_EQ(letters.freeSpace, FreeWhenRecorded);
}

// A view writes only the field its user edited: the comment another copy of
// the library wrote while the view was open stays.
TEST_F(OneRecordOneTruthTest, AViewWritesOnlyWhatItsUserEdited) {
    const int code = Run("dialog VIEWLIBDLG\ntype 101 \"House\"\nclick 1\n", [&](testing::TestMainWindow& mainWindow) {
        ASSERT_EQ(tree::LoadLibraries(), 1u);
        ASSERT_NE(OpenLibraryView(Home(), &mainWindow), nullptr);
        std::unique_ptr<tree::LibNode> other =
            tree::LibNode::Load(OnFile<store::LibRecord>(store::DataFile::Library, "Home"));
        other->SetComment("Where the heart is");
        ASSERT_TRUE(other->WriteBack());
        // The tree's node took the other copy's write.
        EXPECT_EQ(Home().Comment(), "Where the heart is");
        win::RunMessageLoop(mainWindow);
    });
    EXPECT_EQ(code, 0);
    const store::LibRecord home = OnFile<store::LibRecord>(store::DataFile::Library, "House");
    EXPECT_EQ(home.comment, "Where the heart is");
}

}  // namespace
}  // namespace repodlg
