// A file job the program was ended in the middle of: the journal it left is
// found at the next start or the next job; a single-drive move's files are
// put on the destination or back on the source (or left, and asked about
// again), a copy's dropped, and the disks the job may have changed named.
// No file is ever lost from both places.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "shared/main_window.h"
#include "diskview/job_journal.h"
#include "diskview/work_directory.h"
#include "floppy_pair_fixture.h"
#include "tests/support/mtools_image.h"

namespace diskview_test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class JobJournalTest : public FloppyPairTest {
protected:
    // What a single-drive move of \LETTERS\AUNT.TXT to Archive's root
    // leaves when the program is ended at the second mount prompt: the file
    // whole in the work directory, its source deleted, the journal staged.
    void EndAtTheSecondMountPrompt() {
        const std::filesystem::path work = start_->HostPath("DWSDWORK");
        std::filesystem::create_directories(work / "LETTERS");
        std::ofstream(work / "LETTERS" / "AUNT.TXT", std::ios::binary) << lettersBefore_["\\LETTERS\\AUNT.TXT"];
        ASSERT_TRUE(dw::test::MtoolsImage(lettersImage_).Delete("\\LETTERS\\AUNT.TXT"));
        diskview::JobJournal journal;
        journal.singleDrive = true;
        journal.move = true;
        journal.staged = true;
        journal.disks = {diskview::JournalDiskOf(*letters_), diskview::JournalDiskOf(*archive_)};
        journal.sourceDrive = 'A';
        journal.source = diskview::JournalDiskOf(*letters_);
        journal.destinationPath = "A:\\";
        journal.destination = diskview::JournalDiskOf(*archive_);
        ASSERT_TRUE(diskview::WriteJobJournal(journal));
    }

    // The next start: the main window settles the journal.
    int Start(const std::string& answers) {
        return Run(answers, [] { diskview::RecoverUnfinishedJob(*shared::TheMainWindow()); });
    }

    std::filesystem::path WorkFile() const { return start_->HostPath("DWSDWORK") / "LETTERS" / "AUNT.TXT"; }
    bool JournalThere() const { return std::filesystem::exists(start_->HostPath("DWJOB.$$$")); }
};

constexpr const char* DisksNamed = "text=\"DW was ended while a file job worked on these disks. Update them to bring "
                                   "the catalogue in line with their floppies:\\nLetters (LETTERS)\\nArchive (ARCHIVE)\"";

TEST_F(JobJournalTest, AnEndedMoveIsFinishedOntoTheDestination) {
    EndAtTheSecondMountPrompt();
    ASSERT_EQ(Start("answer YES\ninsert A \"" + archiveImage_ + "\"\nanswer OK\nanswer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"A single-drive move did not finish when DW was ended. Its files wait in "
                                      "C:\\\\DISKWRT\\\\DWSDWORK:\\nLETTERS\\\\AUNT.TXT\\nPut them on the destination "
                                      "disk Archive (ARCHIVE), A:\\\\?\""))
        << transcript_;
    EXPECT_TRUE(Contains(transcript_, "Please mount disk Archive (ARCHIVE)")) << transcript_;
    EXPECT_TRUE(Contains(transcript_, DisksNamed)) << transcript_;
    EXPECT_EQ(FilesOn(archiveImage_).at("\\AUNT.TXT"), lettersBefore_["\\LETTERS\\AUNT.TXT"]);
    EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWSDWORK")));
    EXPECT_FALSE(JournalThere());
    ExpectClean(archiveImage_);
    ExpectClean(lettersImage_);
}

TEST_F(JobJournalTest, AnEndedMoveIsUndoneOntoTheSource) {
    EndAtTheSecondMountPrompt();
    ASSERT_EQ(Start("answer NO\nanswer YES\nanswer OK\nanswer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Put them back on the source disk Letters (LETTERS)? No leaves them in "
                                      "C:\\\\DISKWRT\\\\DWSDWORK.\""))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
    EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWSDWORK")));
    EXPECT_FALSE(JournalThere());
    ExpectClean(lettersImage_);
}

TEST_F(JobJournalTest, MovedFilesLeftWhereTheyWaitAreAskedAboutAgain) {
    EndAtTheSecondMountPrompt();
    ASSERT_EQ(Start("answer NO\nanswer NO\nanswer OK\n"), 0) << transcript_;
    EXPECT_TRUE(std::filesystem::exists(WorkFile()));
    EXPECT_TRUE(JournalThere());
    // The next start asks again; a floppy that is not the disk asked for takes nothing.
    ASSERT_EQ(Start("answer YES\nanswer OK\nanswer OK\nanswer OK\nanswer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "The label on the mounted disk does not match DW's recorded label.")) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "These files could not be put on the disk and stay in C:\\\\DISKWRT\\\\DWSDWORK:"))
        << transcript_;
    EXPECT_TRUE(std::filesystem::exists(WorkFile()));
    EXPECT_EQ(FilesOn(lettersImage_).count("\\LETTERS\\AUNT.TXT"), 0u);
    EXPECT_TRUE(JournalThere());
}

TEST_F(JobJournalTest, AFileTheEndedJobHadDeliveredAlreadyIsNotCopiedTwice) {
    EndAtTheSecondMountPrompt();
    ASSERT_TRUE(dw::test::MtoolsImage(archiveImage_).WriteFile("\\AUNT.TXT", lettersBefore_["\\LETTERS\\AUNT.TXT"]));
    const auto archive = FilesOn(archiveImage_);
    ASSERT_EQ(Start("answer YES\ninsert A \"" + archiveImage_ + "\"\nanswer OK\nanswer OK\n"), 0) << transcript_;
    EXPECT_EQ(FilesOn(archiveImage_), archive);
    EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWSDWORK")));
    EXPECT_FALSE(JournalThere());
}

TEST_F(JobJournalTest, AMoveEndedBeforeItsSourcesWentDropsOnlyTheCopies) {
    // Ended in the first stage: the work directory holds a copy cut short,
    // and the source still has every file.
    const std::filesystem::path work = start_->HostPath("DWSDWORK");
    std::filesystem::create_directories(work / "LETTERS");
    std::ofstream(work / "LETTERS" / "AUNT.TXT") << "cut sh";
    diskview::JobJournal journal;
    journal.singleDrive = true;
    journal.move = true;
    journal.disks = {diskview::JournalDiskOf(*letters_), diskview::JournalDiskOf(*archive_)};
    journal.sourceDrive = 'A';
    journal.source = diskview::JournalDiskOf(*letters_);
    journal.destinationPath = "B:\\OLD";
    journal.destination = diskview::JournalDiskOf(*archive_);
    ASSERT_TRUE(diskview::WriteJobJournal(journal));
    ASSERT_EQ(Start("answer OK\n"), 0) << transcript_;
    EXPECT_EQ(BoxTexts(transcript_).size(), 1u) << transcript_;
    EXPECT_TRUE(Contains(transcript_, DisksNamed)) << transcript_;
    EXPECT_FALSE(std::filesystem::exists(work));
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
    EXPECT_FALSE(JournalThere());
}

TEST_F(JobJournalTest, EmptyingTheWorkDirectoryDeletesNothingThroughALink) {
    // A link in the work directory to a folder of the user's, and one in its place.
    const std::filesystem::path work = start_->HostPath("DWSDWORK");
    const std::filesystem::path other = start_->ScratchFolder() / "other";
    std::filesystem::create_directories(other);
    std::ofstream(other / "KEEP.TXT") << "keep";
    std::filesystem::create_directories(work);
    std::filesystem::create_directory_symlink(other, work / "LINK");
    diskview::EmptyWorkDirectory();
    EXPECT_TRUE(std::filesystem::exists(other / "KEEP.TXT"));
    std::filesystem::remove_all(work);
    std::filesystem::create_directory_symlink(other, work);
    diskview::EmptyWorkDirectory();
    EXPECT_TRUE(std::filesystem::exists(other / "KEEP.TXT"));
    EXPECT_TRUE(std::filesystem::is_symlink(work));
}

TEST_F(JobJournalTest, TheNextJobSettlesTheJournalFirst) {
    EndAtTheSecondMountPrompt();
    ASSERT_EQ(Run("dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\nselectindex 181 1\nclick 1940\n"
                  "answer NO\nanswer NO\nanswer OK\nanswer OK\nrclick 5 5\ndialog VVDMCDLG\nclick 2\n"),
              0)
        << transcript_;
    EXPECT_TRUE(Contains(transcript_, "A single-drive move did not finish when DW was ended.")) << transcript_;
    EXPECT_TRUE(std::filesystem::exists(WorkFile()));
}

TEST_F(JobJournalTest, AJobRunWhileMovedFilesWaitKeepsTheirJournal) {
    // The user leaves the files waiting and erases README.TXT: the Erase's
    // own journal must not take the waiting move's place, else the files
    // in the work directory are never offered again.
    EndAtTheSecondMountPrompt();
    ASSERT_EQ(Run("dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\nselectindex 181 1\nclick 1920\n"
                  "answer NO\nanswer NO\nanswer OK\nanswer OK\n"),
              0)
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_).count("\\README.TXT"), 0u) << transcript_;
    const std::optional<diskview::JobJournal> journal = diskview::ReadJobJournal();
    ASSERT_TRUE(journal.has_value());
    EXPECT_TRUE(journal->staged);
    ASSERT_EQ(Start("answer YES\ninsert A \"" + archiveImage_ + "\"\nanswer OK\nanswer OK\n"), 0) << transcript_;
    EXPECT_EQ(FilesOn(archiveImage_).at("\\AUNT.TXT"), lettersBefore_["\\LETTERS\\AUNT.TXT"]);
    EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWSDWORK")));
    EXPECT_FALSE(JournalThere());
    ExpectClean(archiveImage_);
    ExpectClean(lettersImage_);
}

// The program was ended while the editor worked on a private copy of AUNT.TXT.
class ViewedCopyTest : public JobJournalTest {
protected:
    void SetUp() override {
        JobJournalTest::SetUp();
        if (HasFatalFailure()) return;
        setenv("XDG_CACHE_HOME", (start_->ScratchFolder() / "cache").c_str(), 1);
        folder_ = start_->ScratchFolder() / "cache" / "diskwright";
        std::filesystem::create_directories(folder_);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        edited_ = lettersBefore_["\\LETTERS\\AUNT.TXT"] + "Dear aunt,\r\n";
        std::ofstream(folder_ / "AUNT.TXT", std::ios::binary) << edited_;
    }
    void TearDown() override {
        unsetenv("XDG_CACHE_HOME");
        JobJournalTest::TearDown();
    }
    void EndDuringTheView(const std::string& copy) {
        diskview::JobJournal journal;
        journal.viewCopy = copy;
        journal.viewedFile = "A:\\LETTERS\\AUNT.TXT";
        journal.viewedDisk = diskview::JournalDiskOf(*letters_);
        ASSERT_TRUE(diskview::WriteJobJournal(journal));
    }

    std::filesystem::path folder_;
    std::string edited_;
};

TEST_F(ViewedCopyTest, AnEditedCopyIsOfferedForWriteBackAtTheNextStart) {
    EndDuringTheView((folder_ / "AUNT.TXT").string());
    ASSERT_EQ(Start("answer YES\nanswer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"DW was ended while a program worked on this copy of a diskette's file: " +
                                          (folder_ / "AUNT.TXT").string() +
                                          "\\nWrite it back to A:\\\\LETTERS\\\\AUNT.TXT, Letters (LETTERS)? No keeps it "
                                          "where it is.\""))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_).at("\\LETTERS\\AUNT.TXT"), edited_);
    EXPECT_FALSE(JournalThere());
    ExpectClean(lettersImage_);
}

TEST_F(ViewedCopyTest, ACopyNotWrittenBackIsKeptAndTheFloppyLeftAlone) {
    EndDuringTheView((folder_ / "AUNT.TXT").string());
    ASSERT_EQ(Start("answer NO\n"), 0) << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "AUNT.TXT"));
    EXPECT_FALSE(JournalThere());
}

TEST_F(ViewedCopyTest, ACopyNamedOutsideTheCacheFolderOrReplacedByALinkIsNeverRead) {
    const std::filesystem::path outside = start_->ScratchFolder() / "outside.txt";
    std::ofstream(outside) << "not a copy";
    std::filesystem::remove(folder_ / "AUNT.TXT");
    std::filesystem::create_symlink(outside, folder_ / "AUNT.TXT");
    for (const std::string& copy : {outside.string(), (folder_ / "AUNT.TXT").string(),
                                    (folder_ / ".." / "outside.txt").string()}) {
        SCOPED_TRACE(copy);
        EndDuringTheView(copy);
        ASSERT_EQ(Start("answer YES\nanswer OK\nanswer OK\n"), 0) << transcript_;
        EXPECT_TRUE(Contains(transcript_, "The changed file could not be written back to the diskette: "
                                          "A:\\\\LETTERS\\\\AUNT.TXT."))
            << transcript_;
        EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    }
}

TEST_F(JobJournalTest, AJournalNotOursOrCutShortIsDropped) {
    const std::string cases[] = {
        "DWJOB\r\nD Letters\tLETTERS\r\n",                                       // cut short
        "DWJOB\r\nK MOVE\tSTAGED\r\nD Letters\tLETTERS\r\nEND\r\n",              // a move without its places
        "DWJOB\r\nK MOVE\tSTAGED\r\nS A\tL\tL\r\nT A:\\..\\..\t1\tA\tA\r\nEND\r\n",  // a path that climbs out
        "DWJOB\r\nX what\r\nEND\r\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::ofstream(start_->HostPath("DWJOB.$$$"), std::ios::binary) << text;
        EXPECT_FALSE(diskview::ReadJobJournal().has_value());
        ASSERT_EQ(Start(""), 0) << transcript_;
        EXPECT_TRUE(BoxTexts(transcript_).empty()) << transcript_;
        EXPECT_FALSE(JournalThere());
    }
}

}  // namespace
}  // namespace diskview_test
