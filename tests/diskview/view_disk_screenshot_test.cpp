// Pictures for a person to look at, on the toolkit's offscreen screen: the
// main window with the catalogue down to a disk and the drive bay of the
// drive table (A: holding a floppy image, B: empty), and the View Disk
// dialog of that disk after its floppy was read. Saved into the build
// folder's screenshots/ (DW_SCREENSHOT_FOLDER).

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/screen_backend.h"
#include "app/tree_binding.h"
#include "disk/disk_node.h"
#include "diskview/view_disk_dialog.h"
#include "platform/dos/drive_table.h"
#include "platform/win/process.h"
#include "platform/win/qt/button_presenter.h"
#include "platform/win/qt/control_presenter.h"
#include "platform/win/qt/dialog_widget.h"
#include "platform/win/qt/drive_bay.h"
#include "platform/win/qt/screen_backend.h"
#include "platform/win/qt/window_image.h"
#include "search/disk_search_dialogs.h"
#include "search/lines_export.h"
#include "search/search_dialog.h"
#include "shared/removable_drive_map.h"
#include "shared/text_metrics.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tree/children_list.h"
#include "tree/library_collection.h"
#include "view_disk_fixture.h"

namespace diskview_test {
namespace {

std::string Folder() {
    const std::string folder = DW_SCREENSHOT_FOLDER;
    std::filesystem::create_directories(folder);
    return folder;
}

void Settle() {
    for (int round = 0; round < 5; ++round) win::DispatchWaitingMessages();
}

class ViewDiskScreenshot : public ViewDiskTest {
protected:
    void SetUp() override {
        ViewDiskTest::SetUp();
        if (HasFatalFailure()) return;
        const std::string image = (start_->ScratchFolder() / "letters.img").string();
        std::string error;
        ASSERT_TRUE(dw::test::MakeFloppyImage(image, dw::test::FloppyFormatNamed("1.44M"), "LETTERS", &error))
            << error;
        dw::test::MtoolsImage floppy(image);
        ASSERT_TRUE(floppy.MakeDirectory("\\LETTERS"));
        ASSERT_TRUE(floppy.MakeDirectory("\\LETTERS\\BANK"));
        ASSERT_TRUE(floppy.MakeDirectory("\\GAMES"));
        ASSERT_TRUE(floppy.WriteFile("\\README.TXT", "What this disk holds.\r\n", 738000000));
        ASSERT_TRUE(floppy.WriteFile("\\LETTERS\\AUNT.TXT", std::string(2345, 'a'), 738100000));
        ASSERT_TRUE(floppy.WriteFile("\\LETTERS\\BANK\\LOAN.TXT", std::string(812, 'l'), 738200000));
        ASSERT_TRUE(floppy.WriteFile("\\LETTERS\\BANK\\RATES.TXT", std::string(97, 'r'), 738300000));
        ASSERT_TRUE(floppy.WriteFile("\\GAMES\\CHESS.EXE", std::string(40960, 'c'), 690000000));
        ASSERT_TRUE(floppy.SetAttributes("\\GAMES\\CHESS.EXE", "+r"));
        start_->LinkDrive('A', image);
        start_->LinkDrive('B', dos::EmptyDriveTarget);
        shared::SetRemovableDriveMap(shared::BuildRemovableDriveMap());
    }
};

TEST_F(ViewDiskScreenshot, MainWindowWithDriveBayAndTheViewOfAReadDisk) {
    app::InstallScreenBackend();

    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, {});
    disk->WriteBack();
    disk.reset();

    app::MainWindow mainWindow;
    ASSERT_TRUE(mainWindow.CreateMainWindow());
    shared::ReadMainWindowTextMetrics(mainWindow);
    app::ClearPendingMoves();
    app::CreateRepositoryList(mainWindow);
    app::LoadRepositoryBitmaps();
    app::CreateLibraryCollection();
    ASSERT_EQ(app::LoadLibraries(mainWindow), 1u);

    tree::LibNode& library = tree::TheLibraryCollection()->At(0);
    library.Expand(false, true);
    ASSERT_TRUE(library.Children() && library.Children()->Count() == 1);
    tree::RepositoryNode& box = library.Children()->At(0);
    box.Expand(false, true);
    ASSERT_TRUE(box.Children() && box.Children()->Count() == 1);
    tree::RepositoryNode& bin = box.Children()->At(0);
    bin.Expand(false, true);
    ASSERT_TRUE(bin.Children() && bin.Children()->Count() == 1);
    auto& shown = static_cast<disk::DiskNode&>(bin.Children()->At(0));

    // The drive bay shows the drive table: A holds the image, B is empty.
    const std::vector<win::qt::DriveBayDrive> drives = win::qt::CurrentDriveBayHandlers().drives();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'A');
    EXPECT_EQ(drives[0].content, win::qt::DriveBayDrive::Content::Image);
    EXPECT_EQ(drives[1].letter, 'B');
    EXPECT_EQ(drives[1].content, win::qt::DriveBayDrive::Content::Empty);
    win::qt::RefreshDriveBay();
    mainWindow.Invalidate(true);
    Settle();
    EXPECT_TRUE(win::qt::SaveWindowImage(mainWindow, Folder() + "/diskview-MAIN-drive-bay.png"));

    // Read the floppy in A into the disk's records, then open its view.
    shown.CreateChildList();
    shown.Update("A");
    ASSERT_TRUE(shown.Files());
    EXPECT_EQ(shown.Files()->size(), 5u);
    diskview::ViewDiskDlg* view = diskview::OpenViewDiskDialog(shown);
    ASSERT_NE(view, nullptr);
    view->List(diskview::control::Files).SetSel(true, 4);
    Settle();
    EXPECT_TRUE(win::qt::SaveWindowImage(*view, Folder() + "/diskview-VIEWVOLBLUE3DLG-read-disk.png"));

    diskview::CloseViewDiskDialogs(shown);
    Settle();
    mainWindow.Destroy();
    win::qt::SetDriveBayHandlers({});
}

TEST_F(ViewDiskScreenshot, TheViewOfAMailedDiskWithItsCorrespondent) {
    app::InstallScreenBackend();
    store::CorRecord correspondent;
    correspondent.salutation = "Mrs.";
    correspondent.firstName = "May";
    correspondent.lastName = "Parker";
    correspondent.company = "Queens Letters Ltd.";
    correspondent.address = "20";
    correspondent.street = "Ingram Street";
    correspondent.city = "Forest Hills";
    correspondent.state = "NY";
    correspondent.zip = "11375";
    correspondent.areaCode = "718";
    correspondent.telephone = "555-0142";
    auto disk = MakeDisk("Aunt's letters", store::colour::Red, store::disk_size::FiveAndAQuarterInch,
                         LettersAndGames());
    disk->SetStatus(store::RecordStatus::Mailed);
    disk->SetCorrespondentPosition(WriteCorrespondent(correspondent));
    diskview::ViewDiskDlg* view = diskview::OpenViewDiskDialog(*disk);
    ASSERT_NE(view, nullptr);
    Settle();
    EXPECT_TRUE(win::qt::SaveWindowImage(*view, Folder() + "/diskview-VIEWVOLRED5DLG-mailed.png"));
    diskview::CloseViewDiskDialogs(*disk);
    Settle();
}

// The window manager's close button leaves the view as its OK does: what
// was typed is kept.
TEST_F(ViewDiskScreenshot, TheTitleBarCloseLeavesAsOkDoes) {
    app::InstallScreenBackend();
    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    diskview::ViewDiskDlg* view = diskview::OpenViewDiskDialog(*disk);
    ASSERT_NE(view, nullptr);
    Settle();
    const win::WindowHandle handle = view->Handle();
    win::qt::DialogWidget* widget = win::qt::ScreenBackend::Instance()->DialogWidgetOf(*view);
    ASSERT_NE(widget, nullptr);
    auto* name = dynamic_cast<QLineEdit*>(widget->PresenterOf(diskview::control::Name)->Widget());
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClicks(name, "Bank letters");
    Settle();

    widget->close();
    Settle();
    EXPECT_EQ(win::FindWindow(handle), nullptr);
    EXPECT_EQ(disk->Name(), "Bank letters");
}

// A file-name search with a line selected: beside the bare names, where that
// file lies; Print and Export offered for the lines.
TEST_F(ViewDiskScreenshot, AFileNameSearchShowsTheSelectedLinesDiskAndFile) {
    app::InstallScreenBackend();
    MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames())->WriteBack();
    MakeDisk("Old letters", store::colour::Red, store::disk_size::FiveAndAQuarterInch, LettersAndGames())
        ->WriteBack();
    // The main window gives the program's icon to the dialogs.
    app::MainWindow mainWindow;
    ASSERT_TRUE(mainWindow.CreateMainWindow());
    // Export is offered as in the program, where start-up installs it.
    search::InstallLinesExporter([](win::Window&, search::LinesToExport) {});
    search::SrchVolByFileNameDlg dialog;
    std::string detail;
    QTimer::singleShot(0, [&] {
        win::qt::DialogWidget* widget = win::qt::ScreenBackend::Instance()->DialogWidgetOf(dialog);
        ASSERT_NE(widget, nullptr);
        QTest::keyClicks(widget->PresenterOf(search::control::SearchText)->Widget(), "t");
        dynamic_cast<win::qt::ButtonPresenter*>(widget->PresenterOf(search::control::DiskSearchButton))->Click();
        Settle();
        ASSERT_GT(dialog.Found().Count(), 2);
        dialog.Found().UserSelect(2);
        Settle();
        detail = dialog.GetItemText(search::control::LineDetail, 400);
        EXPECT_TRUE(win::qt::SaveWindowImage(dialog, Folder() + "/search-SRCHVOLBYFILENAMEDLG-selected-line.png"));
        dialog.EndDialog(win::IdCancel);
    });
    dialog.Execute();
    mainWindow.Destroy();
    search::InstallLinesExporter({});
    EXPECT_NE(detail.find("Home \xBB Letters Box \xBB 1993 \xBB "), std::string::npos) << detail;
    EXPECT_NE(detail.find("Directory: \\"), std::string::npos) << detail;
}

TEST_F(ViewDiskScreenshot, DriveBayInsertAndEjectRepointTheDriveTable) {
    app::InstallScreenBackend();
    const win::qt::DriveBayHandlers& bay = win::qt::CurrentDriveBayHandlers();
    ASSERT_TRUE(bay.insert && bay.eject && bay.drives);
    dos::DriveTable& table = dos::DriveTable::Instance();
    const std::string image = table.Target('A');

    EXPECT_TRUE(bay.insert('B', image));
    EXPECT_EQ(table.Entry('B'), dos::DriveEntry::Medium);
    EXPECT_EQ(table.Target('B'), image);
    EXPECT_TRUE(bay.eject('A'));
    EXPECT_EQ(table.Entry('A'), dos::DriveEntry::NoDisk);
    const std::vector<win::qt::DriveBayDrive> drives = bay.drives();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].content, win::qt::DriveBayDrive::Content::Empty);
    EXPECT_EQ(drives[1].content, win::qt::DriveBayDrive::Content::Image);
    EXPECT_EQ(drives[1].target, image);

    // A fixed drive and a missing image are refused.
    EXPECT_FALSE(bay.insert('C', image));
    EXPECT_FALSE(bay.insert('A', image + ".missing"));
    EXPECT_EQ(table.Entry('A'), dos::DriveEntry::NoDisk);
    win::qt::SetDriveBayHandlers({});
}

}  // namespace
}  // namespace diskview_test

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
