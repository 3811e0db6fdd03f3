// The View Disk dialog in scripted runs: what its set-up shows, the file
// list of a loaded disk, Comt and OK.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "disk/disk_node.h"
#include "diskview/file_list_line.h"
#include "diskview/selection_builder.h"
#include "diskview/view_disk_dialog.h"
#include "diskview/view_disk_variants.h"
#include "platform/win/process.h"
#include "platform/win/script/script_session.h"
#include "platform/win/window_class.h"
#include "tree/pending_move.h"
#include "view_disk_fixture.h"

namespace diskview_test {
namespace {

using diskview::ViewDiskDlg;
namespace control = diskview::control;

std::vector<std::string> ListTexts(ViewDiskDlg& dialog) {
    std::vector<std::string> texts;
    for (const win::ListBox::Line& line : dialog.List(control::Files).Lines()) texts.push_back(line.text);
    return texts;
}

TEST_F(ViewDiskTest, ShowsTheDiskAndItsFileTreeLineByLine) {
    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    disk->SetDrive("B");
    win::script::ScriptSession session(R"(
        dialog VIEWVOLBLUE3DLG
        click 1
    )");
    std::vector<std::string> lines;
    std::vector<win::ItemData> values;
    const int code = RunScripted(session, [&] {
        disk->LoadChildren();
        ViewDiskDlg* dialog = diskview::OpenViewDiskDialog(*disk);
        ASSERT_NE(dialog, nullptr);
        lines = ListTexts(*dialog);
        for (const auto& line : dialog->List(control::Files).Lines()) values.push_back(line.data);
        EXPECT_EQ(dialog->GetItemText(control::Library, 80), "Home");
        EXPECT_EQ(dialog->GetItemText(control::Box, 80), "Letters Box");
        EXPECT_EQ(dialog->GetItemText(control::Bin, 80), "1993");
        EXPECT_EQ(dialog->GetItemText(control::Name, 80), "Letters");
        EXPECT_EQ(dialog->GetItemText(control::Comment, 80), "Letters of Letters");
        EXPECT_EQ(dialog->GetItemText(control::Label, 80), "LETTERS");
        EXPECT_EQ(dialog->GetItemText(control::Size, 80), "3.5");
        EXPECT_EQ(dialog->GetItemText(control::Capacity, 80), "1457664");
        EXPECT_EQ(dialog->GetItemText(control::FreeSpace, 80), "1200128");
        EXPECT_EQ(dialog->Edit(control::Name).Limit(), 20u);
        EXPECT_EQ(dialog->Edit(control::Comment).Limit(), 50u);
        EXPECT_EQ(dialog->Title(), "View Disk");
        EXPECT_TRUE(dialog->FindControl(control::Erase)->IsEnabled());
        EXPECT_TRUE(dialog->FindControl(control::Files)->IsEnabled());
        EXPECT_FALSE(dialog->IsDlgButtonChecked(control::HardDiskMoveCopy));
        EXPECT_EQ(dialog->List(control::Files).TabStops().size(), 3u);
    });
    EXPECT_EQ(code, 0) << session.Transcript();
    const std::vector<std::string> expected = {
        " :\\\t\t\t<DIR>",
        "     AUTOEXEC.BAT\t312\t1993/05/17 14:03:22 R..A   \tStart-up",
        "     NOTES.TXT\t0\t1993/06/01 09:00:00 ....   \t",
        " :\\GAMES\t\t\t<DIR>",
        "     CHESS.EXE\t65536\t1991/12/31 23:59:58 ...A   \tBoard game",
        "     GO.EXE\t4096\t1992/02/29 12:30:44 R...   \tGo",
        " :\\GAMES\\SAVE\t\t\t<DIR>",
        "     GAME1.SAV\t77\t1994/02/03 04:05:06 .H.A   \tSaved",
        " :\\LETTERS\t\t\t<DIR>",
        "     BANK.TXT\t1200\t2000/10/09 08:07:00 ..S.   \tTo the bank",
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    // Directory lines carry -10, file lines their record in the disk's list.
    const disk::FileList& files = *disk->Files();
    std::size_t next = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (expected[i].starts_with(" :")) {
            EXPECT_EQ(values[i], diskview::DirectoryLineValue) << i;
        } else {
            EXPECT_EQ(diskview::RecordOfLine(values[i]), &files[next++]) << i;
        }
    }
    // Loading the records shows the wait cursor.
    EXPECT_EQ(session.Transcript(),
              "cursor wait\ncursor arrow\ndialog VIEWVOLBLUE3DLG open modeless\ndialog VIEWVOLBLUE3DLG end 1\n");
}

TEST_F(ViewDiskTest, ARootWithoutFilesStillComesFirst) {
    auto disk = MakeDisk("Docs", store::colour::Red, store::disk_size::FiveAndAQuarterInch,
                         {{" :\\DOCS", "A.TXT", 1, Packed(1992, 1, 2, 3, 4, 6), 0, "one"}});
    win::script::ScriptSession session("dialog VIEWVOLRED5DLG\nclick 1\n");
    std::vector<std::string> lines;
    EXPECT_EQ(RunScripted(session,
                          [&] {
                              ViewDiskDlg* dialog = diskview::OpenViewDiskDialog(*disk);
                              ASSERT_NE(dialog, nullptr);
                              lines = ListTexts(*dialog);
                              EXPECT_EQ(dialog->GetItemText(control::Size, 80), "5.25");
                          }),
              0)
        << session.Transcript();
    EXPECT_EQ(lines, (std::vector<std::string>{" :\\\t\t\t<DIR>", " :\\DOCS\t\t\t<DIR>",
                                               "     A.TXT\t1\t1992/01/02 03:04:06 ....   \tone"}));
}

TEST_F(ViewDiskTest, AnEmptyScannedDiskShowsTheRootAloneWithEraseDisabled) {
    auto disk = MakeDisk("Blank", store::colour::Green, store::disk_size::ThreeAndAHalfInch, {});
    win::script::ScriptSession session("dialog VVGTHREE\nclick 1\n");
    EXPECT_EQ(RunScripted(session,
                          [&] {
                              ViewDiskDlg* dialog = diskview::OpenViewDiskDialog(*disk);
                              ASSERT_NE(dialog, nullptr);
                              EXPECT_EQ(ListTexts(*dialog), std::vector<std::string>{" :\\\t\t\t<DIR>"});
                              EXPECT_FALSE(dialog->FindControl(control::Erase)->IsEnabled());
                              EXPECT_TRUE(dialog->FindControl(control::CommentFiles)->IsEnabled());
                          }),
              0)
        << session.Transcript();
}

TEST_F(ViewDiskTest, ADiskRecordedWithoutScanHasItsFileCommandsDisabled) {
    auto disk = MakeDisk("Labels", store::colour::Black, store::disk_size::ThreeAndAHalfInch, {}, false);
    win::script::ScriptSession session("dialog VIEWVOLBLACK3DLG\nclick 1\n");
    EXPECT_EQ(RunScripted(session,
                          [&] {
                              ViewDiskDlg* dialog = diskview::OpenViewDiskDialog(*disk);
                              ASSERT_NE(dialog, nullptr);
                              for (win::ControlId id :
                                   {control::Files, control::CommentFiles, control::Erase, control::Move,
                                    control::Copy, control::ViewFiles, control::HardDiskMoveCopy,
                                    control::MakeDirectories, control::RemoveDirectories}) {
                                  EXPECT_FALSE(dialog->FindControl(id)->IsEnabled()) << id;
                              }
                              for (win::ControlId id : {control::Ok, control::Update, control::Drive}) {
                                  EXPECT_TRUE(dialog->FindControl(id)->IsEnabled()) << id;
                              }
                              EXPECT_EQ(dialog->List(control::Files).Count(), 0);
                          }),
              0)
        << session.Transcript();
}

TEST_F(ViewDiskTest, AMailedDiskShowsItsCorrespondentAndLocksTheTransfers) {
    store::CorRecord correspondent;
    correspondent.firstName = "Ann";
    correspondent.lastName = "Lee";
    correspondent.city = "Leeds";
    auto disk = MakeDisk("Sent", store::colour::Yellow, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    disk->SetStatus(store::RecordStatus::Mailed);
    disk->SetCorrespondentPosition(WriteCorrespondent(correspondent));
    win::script::ScriptSession session("dialog VIEWVOLYELLOW3DLG\nclick 1\n");
    EXPECT_EQ(RunScripted(session,
                          [&] {
                              ViewDiskDlg* dialog = diskview::OpenViewDiskDialog(*disk);
                              ASSERT_NE(dialog, nullptr);
                              EXPECT_EQ(dialog->GetItemText(control::Correspondent, 300), "Ann Lee\nLeeds");
                              for (win::ControlId id : {control::Move, control::Copy, control::Update,
                                                        control::HardDiskMoveCopy, control::Drive, control::Erase,
                                                        control::MakeDirectories, control::RemoveDirectories}) {
                                  EXPECT_FALSE(dialog->FindControl(id)->IsEnabled()) << id;
                              }
                              EXPECT_TRUE(dialog->FindControl(control::CommentFiles)->IsEnabled());
                          }),
              0)
        << session.Transcript();
}

// Views open while their disk is sent and received (one on the node sent,
// one on another in-memory copy of its record) show it as a view opened
// then would: mailed, with the correspondent and no Update; active again.
TEST_F(ViewDiskTest, ViewsOpenWhileTheDiskIsSentAndReceivedShowItAsANewViewWould) {
    store::CorRecord correspondent;
    correspondent.firstName = "Ann";
    correspondent.lastName = "Lee";
    correspondent.city = "Leeds";
    const std::int32_t position = WriteCorrespondent(correspondent);
    auto disk = MakeDisk("Sent", store::colour::Yellow, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    auto copy = disk::DiskNode::Load(disk->ToRecord());
    auto unscanned = MakeDisk("Blank", store::colour::Yellow, store::disk_size::ThreeAndAHalfInch, {}, false);
    const std::vector<win::ControlId> locked = {control::Move, control::Copy, control::Update,
                                                control::HardDiskMoveCopy, control::Drive, control::Erase,
                                                control::MakeDirectories, control::RemoveDirectories};
    win::script::ScriptSession session(
        "dialog VIEWVOLYELLOW3DLG\nclick 1\ndialog VIEWVOLYELLOW3DLG\nclick 1\ndialog VIEWVOLYELLOW3DLG\nclick 1\n");
    EXPECT_EQ(RunScripted(session,
                          [&] {
                              ViewDiskDlg* views[] = {diskview::OpenViewDiskDialog(*disk),
                                                      diskview::OpenViewDiskDialog(*copy)};
                              ViewDiskDlg* blank = diskview::OpenViewDiskDialog(*unscanned);
                              ASSERT_NE(views[0], nullptr);
                              ASSERT_NE(views[1], nullptr);
                              ASSERT_NE(blank, nullptr);
                              ASSERT_TRUE(disk->Send(position, -1));
                              ASSERT_TRUE(unscanned->Send(position, -1));
                              for (ViewDiskDlg* view : views) {
                                  EXPECT_EQ(view->GetItemText(control::Correspondent, 300), "Ann Lee\nLeeds");
                                  for (win::ControlId id : locked)
                                      EXPECT_FALSE(view->FindControl(id)->IsEnabled()) << id;
                              }
                              EXPECT_FALSE(blank->FindControl(control::Update)->IsEnabled());
                              disk->Receive();
                              unscanned->Receive();
                              for (ViewDiskDlg* view : views) {
                                  EXPECT_EQ(view->GetItemText(control::Correspondent, 300), "");
                                  for (win::ControlId id : locked)
                                      EXPECT_TRUE(view->FindControl(id)->IsEnabled()) << id;
                              }
                              // Not scanned: only Update and the drive come back.
                              EXPECT_TRUE(blank->FindControl(control::Update)->IsEnabled());
                              EXPECT_TRUE(blank->FindControl(control::Drive)->IsEnabled());
                              for (win::ControlId id : {control::Move, control::Copy, control::Erase,
                                                        control::HardDiskMoveCopy, control::MakeDirectories})
                                  EXPECT_FALSE(blank->FindControl(id)->IsEnabled()) << id;
                          }),
              0)
        << session.Transcript();
}

TEST_F(ViewDiskTest, AMailedDiskWithoutCorrespondentReportsItOnceAndStillOpens) {
    auto disk = MakeDisk("Lost", store::colour::Yellow, store::disk_size::FiveAndAQuarterInch, LettersAndGames());
    disk->SetStatus(store::RecordStatus::Mailed);
    disk->SetCorrespondentPosition(297 * 4);
    win::script::ScriptSession session("answer OK\ndialog VIEWVOLYELLOW5DLG\nclick 1\n");
    EXPECT_EQ(RunScripted(session, [&] { ASSERT_NE(diskview::OpenViewDiskDialog(*disk), nullptr); }), 0)
        << session.Transcript();
    EXPECT_EQ(session.Transcript(),
              "box caption=\"Error\" text=\"Status shows that this Repository has been mailed but no "
              "Correspondent was found.\" icon=exclamation buttons=ok beep=1 owner=VIEWVOLYELLOW5DLG -> OK\n"
              "cursor wait\ncursor arrow\n"
              "dialog VIEWVOLYELLOW5DLG open modeless\n"
              "dialog VIEWVOLYELLOW5DLG end 1\n");
}

TEST_F(ViewDiskTest, ComtAsksForTheFilesOfASelectedDirectoryButNotOfItsSubdirectories) {
    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    disk->LoadChildren();
    // Line 3 is " :\GAMES": its files CHESS.EXE and GO.EXE, not GAME1.SAV below it.
    win::script::ScriptSession session(R"(
        dialog VIEWVOLBLUE3DLG
        selectindex 181 3
        click 1950
        dialog NVDFILECOMMENTDLG
        type 110 "Kings and queens"
        click 1
        dialog NVDFILECOMMENTDLG
        click 2
        dialog VIEWVOLBLUE3DLG
        selectindex 181 4
        click 1950
        dialog NVDFILECOMMENTDLG
        type 110 "Chess, again"
        click 1
        dialog VIEWVOLBLUE3DLG
        click 1
    )");
    std::vector<std::string> lines;
    std::vector<win::ItemData> valuesBefore;
    std::vector<win::ItemData> valuesAfter;
    ViewDiskDlg* view = nullptr;
    const int code = RunScripted(
        session,
        [&] {
            view = diskview::OpenViewDiskDialog(*disk);
            ASSERT_NE(view, nullptr);
            for (const auto& line : view->List(control::Files).Lines()) valuesBefore.push_back(line.data);
            // The list is read back just before the final OK.
            win::WindowClass& windowClass = win::GetWindowClass("ViewVolBlue3Dlg");
            EXPECT_EQ(windowClass.iconName, "VOLBLUE3IN");
            EXPECT_TRUE(windowClass.noCloseItem);
        });
    EXPECT_EQ(code, 0) << session.Transcript();
    EXPECT_EQ(session.Transcript(),
              "dialog VIEWVOLBLUE3DLG open modeless\n"
              "dialog NVDFILECOMMENTDLG open modal\n"
              "dialog NVDFILECOMMENTDLG end 1\n"
              "dialog NVDFILECOMMENTDLG open modal\n"
              "dialog NVDFILECOMMENTDLG end 2\n"
              "dialog NVDFILECOMMENTDLG open modal\n"
              "dialog NVDFILECOMMENTDLG end 1\n"
              "dialog VIEWVOLBLUE3DLG end 1\n");
    // In the catalogue: the first comment, then the one given to the same line
    // again; the bypassed file and the subdirectory's file are unchanged.
    std::map<std::string, std::string> comments;
    for (const store::FileRecord& record : FileRecordsOnFile()) comments[record.name] = record.comment;
    EXPECT_EQ(comments["CHESS.EXE"], "Chess, again");
    EXPECT_EQ(comments["GO.EXE"], "Go");
    EXPECT_EQ(comments["GAME1.SAV"], "Saved");
    EXPECT_EQ(comments["BANK.TXT"], "To the bank");
    const disk::FileList& files = *disk->Files();
    EXPECT_EQ(files[2].name, "CHESS.EXE");
    EXPECT_EQ(files[2].comment, "Chess, again");
}

TEST_F(ViewDiskTest, RecordsReleasedUnderAnOpenViewAreReadAgainBeforeAnyCommand) {
    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    win::script::ScriptSession session(R"(
        dialog VIEWVOLBLUE3DLG
        selectindex 181 4
        click 1950
        answer OK
        selectindex 181 4
        click 1950
        dialog NVDFILECOMMENTDLG
        type 110 "Chess, read again"
        click 1
        dialog VIEWVOLBLUE3DLG
        click 1
    )");
    const int code = RunScripted(
        session,
        [&] {
            ASSERT_NE(diskview::OpenViewDiskDialog(*disk), nullptr);
            // Collapsing the disk's bin releases its records while the view shows them.
            disk->ReleaseFiles();
        });
    EXPECT_EQ(code, 0) << session.Transcript();
    // The first Comt found the lines stale: the list was shown anew and
    // nothing was selected any more.
    EXPECT_NE(session.Transcript().find("text=\"You didn't select any files or directories for this process.\""),
              std::string::npos)
        << session.Transcript();
    ASSERT_TRUE(disk->Files());
    EXPECT_EQ((*disk->Files())[2].comment, "Chess, read again");
    std::map<std::string, std::string> comments;
    for (const store::FileRecord& record : FileRecordsOnFile()) comments[record.name] = record.comment;
    EXPECT_EQ(comments["CHESS.EXE"], "Chess, read again");
}

TEST_F(ViewDiskTest, ADiskThatGoesAwayClosesItsViews) {
    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    win::script::ScriptSession session("");
    const int code = RunScripted(
        session,
        [&] {
            ASSERT_NE(diskview::OpenViewDiskDialog(*disk), nullptr);
            ASSERT_NE(diskview::OpenViewDiskDialog(*disk), nullptr);
            // A View Bin dialog closing, or a deleted bin, releases the node.
            disk.reset();
        });
    EXPECT_EQ(code, 0) << session.Transcript();
    EXPECT_EQ(session.Transcript(),
              "cursor wait\ncursor arrow\n"
              "dialog VIEWVOLBLUE3DLG open modeless\ndialog VIEWVOLBLUE3DLG open modeless\n"
              "dialog VIEWVOLBLUE3DLG close\ndialog VIEWVOLBLUE3DLG close\n");
}

TEST_F(ViewDiskTest, ComtWithNothingSelectedSaysSo) {
    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    win::script::ScriptSession session(R"(
        dialog VIEWVOLBLUE3DLG
        click 1950
        answer OK
        click 1
    )");
    EXPECT_EQ(RunScripted(session, [&] { ASSERT_NE(diskview::OpenViewDiskDialog(*disk), nullptr); }), 0)
        << session.Transcript();
    EXPECT_EQ(session.Transcript(),
              "cursor wait\ncursor arrow\n"
              "dialog VIEWVOLBLUE3DLG open modeless\n"
              "box caption=\"Notification\" text=\"You didn't select any files or directories for this "
              "process.\" icon=question buttons=ok beep=1 owner=VIEWVOLBLUE3DLG -> OK\n"
              "dialog VIEWVOLBLUE3DLG end 1\n");
}

TEST_F(ViewDiskTest, OkRewritesAChangedNameAndComment) {
    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    win::script::ScriptSession session(R"(
        dialog VIEWVOLBLUE3DLG
        type 101 "Old letters, kept for good"
        type 110 "Moved to the attic"
        click 1
    )");
    EXPECT_EQ(RunScripted(session, [&] { ASSERT_NE(diskview::OpenViewDiskDialog(*disk), nullptr); }), 0)
        << session.Transcript();
    EXPECT_EQ(disk->Name(), "Old letters, kept fo");
    EXPECT_EQ(disk->Comment(), "Moved to the attic");
    EXPECT_FALSE(disk->IsDirty());
    const std::vector<store::VolRecord> records = DiskRecordsOnFile();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "Old letters, kept fo");
    EXPECT_EQ(records[0].comment, "Moved to the attic");
}

// Renames the disk in its view, opened from a dialog with a list 181 that
// lists the disk, and presses OK; the opener closes before that when
// `openerClosesFirst`. `openerLines` gets the opener's
// lines after OK (none when it had closed); returns the exit code.
int RenameInViewOpenedFromADialog(disk::DiskNode& disk, bool openerClosesFirst, std::string& transcript,
                                  std::vector<std::string>& openerLines) {
    win::script::ScriptSession session(R"(
        dialog VIEWVOLBLUE3DLG
        type 101 "Renamed"
        click 1
    )");
    const int code = session.Run([&] {
        win::FrameWindow mainWindow("DiskWrgt", "Diskwright");
        ASSERT_TRUE(mainWindow.Create(""));
        win::Dialog* opener = win::CreateModeless(std::make_unique<win::Dialog>(&mainWindow, "VIEWBINDLG"));
        ASSERT_NE(opener, nullptr);
        win::ListBox& lines = opener->List(control::Files);
        lines.ResetContent();
        lines.AddString(disk.Name(), reinterpret_cast<win::ItemData>(&disk));
        disk.SetOpenedFrom(opener);
        ASSERT_NE(diskview::OpenViewDiskDialog(disk), nullptr);
        if (openerClosesFirst) {
            opener->EndDialog(win::IdOk);
            opener = nullptr;
        }
        win::RunMessageLoop(mainWindow);
        if (opener) {
            for (const win::ListBox::Line& line : opener->List(control::Files).Lines()) {
                openerLines.push_back(line.text);
            }
            opener->EndDialog(win::IdOk);
        }
    });
    transcript = session.Transcript();
    return code;
}

// A View Bin dialog shows the new name at once (scenario renamed_from_bin_view);
// any other window's list is not taken for one.
TEST_F(ViewDiskTest, OkLeavesTheListOfAnOpenerThatIsNoRepositoryDialogAlone) {
    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    std::string transcript;
    std::vector<std::string> openerLines;
    EXPECT_EQ(RenameInViewOpenedFromADialog(*disk, false, transcript, openerLines), 0) << transcript;
    EXPECT_EQ(openerLines, std::vector<std::string>{"Letters"});
    ASSERT_EQ(DiskRecordsOnFile().size(), 1u);
    EXPECT_EQ(DiskRecordsOnFile()[0].name, "Renamed");
}

TEST_F(ViewDiskTest, OkAfterTheDialogTheViewWasOpenedFromHasClosedStillSaves) {
    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    std::string transcript;
    std::vector<std::string> openerLines;
    EXPECT_EQ(RenameInViewOpenedFromADialog(*disk, true, transcript, openerLines), 0) << transcript;
    EXPECT_EQ(transcript.find("box "), std::string::npos) << transcript;
    EXPECT_EQ(disk->OpenedFrom(), nullptr);
    ASSERT_EQ(DiskRecordsOnFile().size(), 1u);
    EXPECT_EQ(DiskRecordsOnFile()[0].name, "Renamed");
}

TEST_F(ViewDiskTest, OkIsRefusedWhileAMoveOfTheViewIsInProgress) {
    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    win::script::ScriptSession session(R"(
        dialog VIEWVOLBLUE3DLG
        click 1
        answer OK
    )");
    ViewDiskDlg* view = nullptr;
    win::ShowState afterOk = win::ShowState::Normal;
    const int code = RunScripted(
        session,
        [&] {
            view = diskview::OpenViewDiskDialog(*disk);
            ASSERT_NE(view, nullptr);
            view->SetState(diskview::MoveCopyState::Move);
        },
        [&] {
            ASSERT_TRUE(view->Exists());
            afterOk = view->GetShowState();
            view->SetState(diskview::MoveCopyState::Idle);
            view->Destroy();
        });
    EXPECT_EQ(code, 0) << session.Transcript();
    EXPECT_EQ(afterOk, win::ShowState::Minimized);
    EXPECT_EQ(session.Transcript(),
              "cursor wait\ncursor arrow\n"
              "dialog VIEWVOLBLUE3DLG open modeless\n"
              "box caption=\"Error\" text=\"A Move or Copy involving this disk is active. Cancel it or complete "
              "it first.\" icon=stop buttons=ok beep=1 owner=VIEWVOLBLUE3DLG -> OK\n"
              "dialog VIEWVOLBLUE3DLG close\n");
    EXPECT_FALSE(diskview::IsViewDiskOpen(*disk));
}

TEST_F(ViewDiskTest, AMinimisedViewIsTitledWithTheDiskName) {
    auto disk = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, LettersAndGames());
    win::script::ScriptSession session(R"(
        dialog VIEWVOLBLUE3DLG
        minimize
    )");
    std::vector<std::string> titles;
    ViewDiskDlg* view = nullptr;
    const int code = RunScripted(
        session,
        [&] {
            view = diskview::OpenViewDiskDialog(*disk);
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(diskview::IsViewDiskOpen(*disk));
        },
        [&] {
            titles.push_back(view->Title());
            view->UserSystemCommand(win::SystemCommandKind::Restore);
            titles.push_back(view->Title());
            view->UserSystemCommand(win::SystemCommandKind::Minimize);
            view->UserSystemCommand(win::SystemCommandKind::Maximize);
            titles.push_back(view->Title());
            // No Close on the system menu: the view stays.
            view->UserSystemCommand(win::SystemCommandKind::Close);
            EXPECT_TRUE(view->Exists());
            diskview::CloseViewDiskDialogs(*disk);
        });
    EXPECT_EQ(code, 0) << session.Transcript();
    EXPECT_EQ(titles, (std::vector<std::string>{"Letters", "View Disk", "View Disk"}));
    EXPECT_FALSE(diskview::IsViewDiskOpen(*disk));
}

TEST(ViewDiskVariants, ColourAndSizeChooseTemplateAndIcon) {
    struct Case {
        std::uint8_t colour;
        std::uint8_t size;
        const char* templateName;
        const char* iconName;
    };
    const Case cases[] = {
        {0, 3, "ViewVolBlack3Dlg", "VOLBLACK3IN"},   {0, 5, "ViewVolBlack5Dlg", "VOLBLACK5IN"},
        {1, 3, "VVGTHREE", "VOLGREEN3IN"},           {1, 5, "ViewVolGreen5Dlg", "VOLGREEN5IN"},
        {2, 3, "ViewVolBlue3Dlg", "VOLBLUE3IN"},     {2, 5, "ViewVolBlue5Dlg", "VOLBLUE5IN"},
        {3, 3, "ViewVolYellow3Dlg", "VOLYELLOW3IN"}, {3, 5, "ViewVolYellow5Dlg", "VOLYELLOW5IN"},
        {4, 3, "ViewVolRed3Dlg", "VOLRED3IN"},       {4, 5, "ViewVolRed5Dlg", "VOLRED5IN"},
        // Any size but 3 is a 5.25-inch disk.
        {4, 0, "ViewVolRed5Dlg", "VOLRED5IN"},       {1, 7, "ViewVolGreen5Dlg", "VOLGREEN5IN"},
    };
    for (const Case& c : cases) {
        const diskview::ViewDiskVariant& variant = diskview::ViewDiskVariantOf(c.colour, c.size);
        EXPECT_EQ(variant.templateName, c.templateName);
        EXPECT_EQ(variant.iconName, c.iconName);
    }
}

}  // namespace
}  // namespace diskview_test
