// Moving and copying files between two catalogued floppies: in two drives,
// and in one drive through the work directory with the floppies swapped at
// the prompts. After each run the mtools read both images: the files, their
// bytes and attributes, fsck.fat -n, and the catalogue's records.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "diskview/selection_builder.h"
#include "diskview/view_disk_dialog.h"
#include "floppy_pair_fixture.h"
#include "platform/dos/drive_table.h"
#include "platform/win/script/script_backend.h"
#include "tests/support/loop_device.h"
#include "tests/support/mtools_image.h"
#include "tree/pending_move.h"

namespace diskview_test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The start of every floppy-to-floppy script: the source view's drive, the
// selected lines, the options, the button, the mount prompt of the source.
std::string Start(const std::string& lines, const std::string& options, int button) {
    return "dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\n" + lines + options + "click " + std::to_string(button) +
           "\nanswer OK\n";
}

std::string Select(std::initializer_list<int> lines) {
    std::string text;
    for (int line : lines) text += "selectindex 181 " + std::to_string(line) + "\n";
    return text;
}

// The drop on the destination and its dialog: drive, directory line, OK.
std::string DropOn(const std::string& drive, int directoryLine) {
    return "rclick 5 5\ndialog VVDMCDLG\nselect 1910 \"" + drive + "\"\nselectindex 181 " +
           std::to_string(directoryLine) + "\nclick 1\n";
}

constexpr int Copy = 1940;
constexpr int Move = 1930;

using MoveCopyTest = FloppyPairTest;

TEST_F(MoveCopyTest, CopyWithMdRecreatesTheDirectoryOnTheOtherDrive) {
    const int code = Run(Start(Select({letters_line::LettersDirectory}), "check 1976\n", Copy) + DropOn("B", 0) +
                         "answer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "menu append 159 \"Cancel Copy\"")) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "cursor DWCROSS")) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "menu remove 159")) << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    std::map<std::string, std::string> expected = archiveBefore_;
    expected["\\LETTERS\\AUNT.TXT"] = lettersBefore_["\\LETTERS\\AUNT.TXT"];
    expected["\\LETTERS\\BANK.TXT"] = lettersBefore_["\\LETTERS\\BANK.TXT"];
    EXPECT_EQ(FilesOn(archiveImage_), expected);
    dw::test::MtoolsImage archive(archiveImage_);
    EXPECT_EQ(archive.Attributes("\\LETTERS\\BANK.TXT").value_or(0) & 0x01, 0x01);
    ExpectClean(lettersImage_);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
    EXPECT_FALSE(tree::FileJobPending());
    EXPECT_FALSE(diskview::IsViewDiskOpen(*letters_));
}


TEST_F(MoveCopyTest, MoveWithoutMdPutsFilesSideBySideAndDeletesTheSources) {
    const int code = Run(Start(Select({letters_line::Readme, letters_line::Bank}), "", Move) +
                         DropOn("B", archive_line::OldDirectory) + "answer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "menu append 160 \"Cancel Move\"")) << transcript_;
    std::map<std::string, std::string> letters = lettersBefore_;
    letters.erase("\\README.TXT");
    letters.erase("\\LETTERS\\BANK.TXT");
    EXPECT_EQ(FilesOn(lettersImage_), letters);
    std::map<std::string, std::string> archive = archiveBefore_;
    archive["\\OLD\\README.TXT"] = lettersBefore_["\\README.TXT"];
    archive["\\OLD\\BANK.TXT"] = lettersBefore_["\\LETTERS\\BANK.TXT"];
    EXPECT_EQ(FilesOn(archiveImage_), archive);
    ExpectClean(lettersImage_);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(MoveCopyTest, MoveOfAWholeDirectoryLeavesItEmptySoTheRescanRemovesIt) {
    const int code = Run(Start(Select({letters_line::LettersDirectory}), "check 1976\ncheck 1977\n", Move) +
                         DropOn("B", archive_line::Root) + "answer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), (std::map<std::string, std::string>{{"\\README.TXT", lettersBefore_["\\README.TXT"]}}));
    dw::test::MtoolsImage letters(lettersImage_);
    EXPECT_FALSE(letters.List("\\LETTERS").has_value());
    EXPECT_EQ(FilesOn(archiveImage_).count("\\LETTERS\\AUNT.TXT"), 1u);
    ExpectClean(lettersImage_);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(MoveCopyTest, CopyWithRdCheckedWarnsAndRemovesNothing) {
    const int code = Run(Start(Select({letters_line::Aunt}), "check 1977\n", Copy) +
                         "answer OK\n" + DropOn("B", archive_line::Root) + "answer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "box caption=\"Warning!\" text=\"The remove option is valid only with the move "
                                      "command. It will be ignored.\" icon=exclamation buttons=ok beep=1"))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    EXPECT_EQ(FilesOn(archiveImage_).at("\\AUNT.TXT"), lettersBefore_["\\LETTERS\\AUNT.TXT"]);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(MoveCopyTest, ADropOnADiskRecordedWithoutScanEndsTheJob) {
    auto unscanned = MakeDisk("Empty", store::colour::Red, store::disk_size::ThreeAndAHalfInch, {}, false);
    dropTarget_ = unscanned.get();
    const int code = Run(Start(Select({letters_line::Aunt}), "", Move) + "rclick 5 5\nanswer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Destination not scanned; DW has no directory map for it. Cannot "
                                      "complete Move/Copy.\" icon=stop"))
        << transcript_;
    EXPECT_TRUE(Contains(transcript_, "menu remove 160")) << transcript_;
    EXPECT_FALSE(tree::FileJobPending());
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    dropTarget_ = nullptr;
}

TEST_F(MoveCopyTest, TooLittleRecordedSpaceRefusesTheMoveBeforeAnyFileIsTouched) {
    archive_->SetFreeSpace(1000);
    const int code = Run(Start(Select({letters_line::LettersDirectory}), "", Move) +
                         DropOn("B", archive_line::Root) + "answer OK\nanswer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "box caption=\"Warning!\" text=\"There is inadequate space on the drive to "
                                      "move/copy the selected files.\" icon=stop"))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
}

TEST_F(MoveCopyTest, CancelCopyOnTheMenuEndsThePendingJob) {
    const int code = Run(Start(Select({letters_line::Aunt}), "", Copy) + "command 159\n" +
                         "dialog VIEWVOLBLUE3DLG\nclick 1\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "menu remove 159")) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "dialog VIEWVOLBLUE3DLG end 1")) << transcript_;
    EXPECT_FALSE(tree::FileJobPending());
}

TEST_F(MoveCopyTest, AViewClosedWhileItsJobWaitsTakesTheJobWithIt) {
    const int code = Run(Start(Select({letters_line::Aunt}), "", Move));
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_FALSE(tree::FileJobPending());
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
}

TEST_F(MoveCopyTest, AnOpenViewOfTheDestinationShowsTheRescannedRecords) {
    // The rescan of the destination replaces its records: the lines of its
    // open view must name the records they refer to, or a Comt or Erase
    // there would act on another file.
    diskview::ViewDiskDlg* archiveView = nullptr;
    std::vector<std::string> lines;
    const int code = Run(
        Start(Select({letters_line::Readme}), "", Copy) + DropOn("B", archive_line::Root) + "answer OK\n",
        [&] {
            ASSERT_NE(diskview::OpenViewDiskDialog(*letters_), nullptr);
            archiveView = diskview::OpenViewDiskDialog(*archive_);
            ASSERT_NE(archiveView, nullptr);
        },
        [&] {
            const disk::FileList& files = *archive_->Files();
            for (const auto& line : archiveView->List(diskview::control::Files).Lines()) {
                const store::FileRecord* record = diskview::RecordOfLine(line.data);
                if (!record) continue;
                const bool inList = record >= files.data() && record < files.data() + files.size();
                lines.push_back(inList && line.text.find(record->name) != std::string::npos ? record->name
                                                                                              : "stale: " + line.text);
            }
        });
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_EQ(lines, (std::vector<std::string>{"README.TXT", "KEEP.TXT"}));
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(MoveCopyTest, ASecondJobIsRefusedWhileOneWaits) {
    // Both views are open before the first job starts, so the second still offers Copy.
    const int code = Run(Start(Select({letters_line::Aunt}), "", Copy) +
                             "dialog VIEWVOLBLACK3DLG\nselectindex 181 2\nclick 1940\nanswer OK\ncommand 159\n",
                         [&] {
                             ASSERT_NE(diskview::OpenViewDiskDialog(*letters_), nullptr);
                             ASSERT_NE(diskview::OpenViewDiskDialog(*archive_), nullptr);
                         });
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "box caption=\"Error\" text=\"You already have a Move/Copy in progress. Complete "
                                      "that one first.\" icon=stop buttons=ok beep=1 owner=VIEWVOLBLACK3DLG"))
        << transcript_;
    EXPECT_FALSE(tree::FileJobPending());
}

// ---- one drive, two floppies ----------------------------------------------------

std::string SingleDriveDrop(int directoryLine, const std::string& archiveImage) {
    return DropOn("A", directoryLine) + "insert A \"" + archiveImage + "\"\nanswer OK\n";
}

TEST_F(MoveCopyTest, SingleDriveCopyGoesThroughTheWorkDirectory) {
    const int code = Run(Start(Select({letters_line::LettersDirectory}), "check 1976\n", Copy) +
                         SingleDriveDrop(archive_line::OldDirectory, archiveImage_));
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Please mount disk Archive (ARCHIVE)\\non drive A.\"")) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "dialog STOPNGO open modeless")) << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    std::map<std::string, std::string> archive = archiveBefore_;
    archive["\\OLD\\LETTERS\\AUNT.TXT"] = lettersBefore_["\\LETTERS\\AUNT.TXT"];
    archive["\\OLD\\LETTERS\\BANK.TXT"] = lettersBefore_["\\LETTERS\\BANK.TXT"];
    EXPECT_EQ(FilesOn(archiveImage_), archive);
    EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWSDWORK")));
    ExpectClean(lettersImage_);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(MoveCopyTest, SingleDriveMoveDeletesTheSourcesBeforeTheSecondPrompt) {
    const int code = Run(Start(Select({letters_line::Readme, letters_line::Aunt}), "", Move) +
                         SingleDriveDrop(archive_line::Root, archiveImage_));
    ASSERT_EQ(code, 0) << transcript_;
    std::map<std::string, std::string> letters = lettersBefore_;
    letters.erase("\\README.TXT");
    letters.erase("\\LETTERS\\AUNT.TXT");
    EXPECT_EQ(FilesOn(lettersImage_), letters);
    std::map<std::string, std::string> archive = archiveBefore_;
    archive["\\README.TXT"] = lettersBefore_["\\README.TXT"];
    archive["\\AUNT.TXT"] = lettersBefore_["\\LETTERS\\AUNT.TXT"];
    EXPECT_EQ(FilesOn(archiveImage_), archive);
    EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWSDWORK")));
    ExpectClean(lettersImage_);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

// A real drive, which sees no link change: A: is a loop device, and each
// prompt's floppy is written over its backing file (the one taken out keeps
// what the device last held).
TEST_F(MoveCopyTest, SingleDriveMoveOnOneBlockDeviceReadsAndWritesTheRightFloppyEachTime) {
    const std::string drive = (start_->ScratchFolder() / "drive.img").string();
    std::filesystem::copy_file(lettersImage_, drive);
    dw::test::LoopDevice loop(drive);
    if (!loop.Attached()) GTEST_SKIP() << loop.Failure();
    ASSERT_TRUE(dos::DriveTable::Instance().Insert('A', loop.Path()));
    std::string inDrive = lettersImage_;
    const auto takeOut = [&] {
        std::filesystem::copy_file(drive, inDrive, std::filesystem::copy_options::overwrite_existing);
    };
    win::script::SetDriveHandlers(
        [&](char letter, const std::string& image) {
            if (letter != 'A') return false;
            takeOut();
            inDrive = image;
            return loop.Swap(image);
        },
        nullptr);
    const int code = Run(Start(Select({letters_line::Readme, letters_line::Aunt}), "", Move) +
                         SingleDriveDrop(archive_line::Root, archiveImage_));
    takeOut();
    ASSERT_EQ(code, 0) << transcript_;
    std::map<std::string, std::string> letters = lettersBefore_;
    letters.erase("\\README.TXT");
    letters.erase("\\LETTERS\\AUNT.TXT");
    EXPECT_EQ(FilesOn(lettersImage_), letters);
    std::map<std::string, std::string> archive = archiveBefore_;
    archive["\\README.TXT"] = lettersBefore_["\\README.TXT"];
    archive["\\AUNT.TXT"] = lettersBefore_["\\LETTERS\\AUNT.TXT"];
    EXPECT_EQ(FilesOn(archiveImage_), archive);
    ExpectClean(lettersImage_);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(MoveCopyTest, SingleDriveMoveOfANameWithADosLetterArrivesUnderThatName) {
    // AUNT.TXT becomes AUN\x90.TXT (AUNÉ.TXT) on the floppy, a name DOS allows
    // and the work directory on the hard disk must give back.
    std::string image;
    {
        std::ifstream in(lettersImage_, std::ios::binary);
        image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t entry = image.find("AUNT    TXT");
    ASSERT_NE(entry, std::string::npos);
    image[entry + 3] = '\x90';
    std::ofstream(lettersImage_, std::ios::binary | std::ios::trunc) << image;
    ExpectClean(lettersImage_);
    letters_->Update("A");
    lettersBefore_ = FilesOn(lettersImage_);
    std::string movedName;
    for (const auto& [path, content] : lettersBefore_) {
        if (path.rfind("\\LETTERS\\AUN", 0) == 0) movedName = path.substr(std::string("\\LETTERS").size());
    }
    ASSERT_FALSE(movedName.empty()) << "the mtools do not show the patched name";

    const int code = Run(Start(Select({letters_line::Aunt}), "", Move) +
                         SingleDriveDrop(archive_line::Root, archiveImage_));
    ASSERT_EQ(code, 0) << transcript_;
    std::map<std::string, std::string> letters = lettersBefore_;
    letters.erase("\\LETTERS" + movedName);
    EXPECT_EQ(FilesOn(lettersImage_), letters);
    std::map<std::string, std::string> archive = archiveBefore_;
    archive[movedName] = lettersBefore_["\\LETTERS" + movedName];
    EXPECT_EQ(FilesOn(archiveImage_), archive);
    EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWSDWORK"))) << transcript_;
    ExpectClean(lettersImage_);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    // The mtools show the name in UTF-8; the rescan recorded it as DOS has it.
    std::vector<std::string> recorded;
    for (const store::FileRecord& record : *archive_->Files()) recorded.push_back(record.directory.substr(2) + "|" + record.name);
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(recorded, (std::vector<std::string>{"\\OLD|KEEP.TXT", "\\|AUN\x90.TXT"}));
}

TEST_F(MoveCopyTest, CancelInAFailureBoxDeletesOnlyTheSourcesThatWereCopied) {
    // AUNT.TXT goes from the floppy behind the program's back: its copy
    // fails, and Cancel ends the loop before README.TXT is reached.
    dw::test::MtoolsImage letters(lettersImage_);
    ASSERT_TRUE(letters.Delete("\\LETTERS\\AUNT.TXT"));
    lettersBefore_.erase("\\LETTERS\\AUNT.TXT");
    const int code =
        Run(Start(Select({letters_line::Readme, letters_line::Aunt, letters_line::Bank}), "", Move) +
            DropOn("A", archive_line::Root) + "answer CANCEL\ninsert A \"" + archiveImage_ + "\"\nanswer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Unable to open file for input: A:\\\\LETTERS\\\\AUNT.TXT\\nIf you press "
                                      "OK, this file will be bypassed. Cancel will terminate the process.\""))
        << transcript_;
    std::map<std::string, std::string> kept = lettersBefore_;
    kept.erase("\\LETTERS\\BANK.TXT");
    EXPECT_EQ(FilesOn(lettersImage_), kept);
    EXPECT_EQ(FilesOn(archiveImage_).at("\\BANK.TXT"), lettersBefore_["\\LETTERS\\BANK.TXT"]);
    ExpectClean(lettersImage_);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(MoveCopyTest, AFileBypassedInTheSecondStageKeepsItsOnlyCopyInTheWorkDirectory) {
    dw::test::MtoolsImage archive(archiveImage_);
    ASSERT_TRUE(archive.WriteFile("\\README.TXT", "older readme", 700000000));
    archive_->Update("B");
    archiveBefore_ = FilesOn(archiveImage_);
    const int code = Run(Start(Select({letters_line::Readme}), "", Move) +
                         SingleDriveDrop(archive_line::Root, archiveImage_) +
                         "dialog DUPFILEDLG\nclick 101\ndialog SDFAILUREDLG\nclick 1\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_).count("\\README.TXT"), 0u);
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
    const std::filesystem::path kept = start_->HostPath("DWSDWORK") / "README.TXT";
    ASSERT_TRUE(std::filesystem::exists(kept)) << transcript_;
    EXPECT_EQ(std::filesystem::file_size(kept), lettersBefore_["\\README.TXT"].size());
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(MoveCopyTest, AMovedFileWhoseDestinationIsNotMountedStaysInTheWorkDirectory) {
    // The second mount prompt is cancelled after the source was handled.
    const int code = Run(Start(Select({letters_line::Aunt}), "", Move) + DropOn("A", archive_line::Root) +
                         "answer CANCEL\ndialog SDFAILUREDLG\nclick 1\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_).count("\\LETTERS\\AUNT.TXT"), 0u);
    const std::filesystem::path kept = start_->HostPath("DWSDWORK") / "LETTERS" / "AUNT.TXT";
    ASSERT_TRUE(std::filesystem::exists(kept)) << transcript_;
    EXPECT_EQ(std::filesystem::file_size(kept), lettersBefore_["\\LETTERS\\AUNT.TXT"].size());
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
    EXPECT_FALSE(tree::FileJobPending());
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

TEST_F(MoveCopyTest, AWorkDirectorySwappedForALinkWhileTheFloppyIsChangedIsNeverFollowed) {
    // While the user changes floppies, DWSDWORK is moved aside and a link to
    // another folder takes its place; that folder holds a LETTERS\AUNT.TXT of its own.
    const std::filesystem::path work = start_->HostPath("DWSDWORK");
    const std::filesystem::path aside = start_->ScratchFolder() / "aside";
    const std::filesystem::path other = start_->ScratchFolder() / "other";
    std::filesystem::create_directories(other / "LETTERS");
    std::ofstream(other / "LETTERS" / "AUNT.TXT") << "someone else's";
    win::script::SetDriveHandlers(
        [&](char drive, const std::string& hostPath) {
            std::filesystem::rename(work, aside);
            std::filesystem::create_directory_symlink(other, work);
            return dos::DriveTable::Instance().Insert(drive, hostPath);
        },
        [](char drive) { return dos::DriveTable::Instance().Eject(drive); });
    const int code = Run(Start(Select({letters_line::Aunt}), "", Move) +
                         SingleDriveDrop(archive_line::Root, archiveImage_) + "answer OK\ndialog SDFAILUREDLG\nclick 1\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Unable to open file for input: C:\\\\DISKWRT\\\\DWSDWORK\\\\LETTERS\\\\AUNT.TXT"))
        << transcript_;
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
    std::ifstream theirs(other / "LETTERS" / "AUNT.TXT");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(theirs)), {}), "someone else's");
    // The moved file waits where the work directory went.
    ASSERT_TRUE(std::filesystem::exists(aside / "LETTERS" / "AUNT.TXT")) << transcript_;
    EXPECT_EQ(std::filesystem::file_size(aside / "LETTERS" / "AUNT.TXT"), lettersBefore_["\\LETTERS\\AUNT.TXT"].size());
    EXPECT_TRUE(std::filesystem::is_symlink(work));
    ExpectClean(lettersImage_);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(MoveCopyTest, EraseInTheFailureDialogEmptiesTheWorkDirectory) {
    // The floppy is not changed at the prompt: the label check fails.
    const int code = Run(Start(Select({letters_line::Aunt}), "", Move) + DropOn("A", archive_line::Root) +
                         "answer OK\nanswer OK\ndialog SDFAILUREDLG\nclick 102\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "The label on the mounted disk does not match DW's recorded label."))
        << transcript_;
    EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWSDWORK")));
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
}

TEST_F(MoveCopyTest, AWorkDirectoryThatCannotBeMadeStopsBeforeAnyFileIsTouched) {
    std::filesystem::create_directories(start_->HostPath("DWSDWORK"));
    std::ofstream(start_->HostPath("DWSDWORK") / "OLDER.TXT") << "left by an earlier failure";
    const int code = Run(Start(Select({letters_line::Aunt}), "", Move) + DropOn("A", archive_line::Root) +
                         "answer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Unable to create the temporary work dir:C:\\\\DISKWRT\\\\DWSDWORK.\""))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    EXPECT_TRUE(std::filesystem::exists(start_->HostPath("DWSDWORK") / "OLDER.TXT"));
}

}  // namespace
}  // namespace diskview_test
