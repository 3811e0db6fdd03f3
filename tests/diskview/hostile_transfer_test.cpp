// Moves and copies as an unlucky user makes them: one floppy in both
// drives, a directory moved into itself, a move cancelled at each prompt, a
// destination root without room, a floppy swapped while the job waits. Each run must leave every file somewhere,
// the images clean and the catalogue naming what is on them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "floppy_pair_fixture.h"
#include "platform/dos/drive_table.h"
#include "tests/support/mtools_image.h"
#include "tests/support/tool_runner.h"
#include "tree/pending_move.h"

namespace diskview_test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Start(const std::string& selection, const std::string& options, int button) {
    return "dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\n" + selection + options + "click " + std::to_string(button) +
           "\nanswer OK\n";
}

std::string DropOn(const std::string& drive, int directoryLine) {
    return "rclick 5 5\ndialog VVDMCDLG\nselect 1910 \"" + drive + "\"\nselectindex 181 " +
           std::to_string(directoryLine) + "\nclick 1\n";
}

constexpr int Copy = 1940;
constexpr int Move = 1930;

class HostileTransferTest : public FloppyPairTest {
protected:
    // Letters sits in A: and in B:, and is the destination as well.
    void PutLettersInBothDrives() {
        std::filesystem::remove(start_->ScratchFolder() / "dosdevices" / "b:");
        start_->LinkDrive('B', lettersImage_);
        dropTarget_ = letters_.get();
    }
};

TEST_F(HostileTransferTest, OneFloppyInBothDrivesIsNeverCopiedOntoItself) {
    // Its own \LETTERS is the destination, so every target is its source
    // seen through the other drive letter: the copy would empty it, and a
    // move would then delete it.
    PutLettersInBothDrives();
    for (const int button : {Copy, Move}) {
        SCOPED_TRACE(button == Copy ? "copy" : "move");
        const int code = Run(Start("selectindex 181 3\n", "", button) + DropOn("B", letters_line::LettersDirectory) +
                             "answer OK\nanswer OK\n");
        ASSERT_EQ(code, 0) << transcript_;
        EXPECT_TRUE(Contains(transcript_, "text=\"Unable to open file for output: B:\\\\LETTERS\\\\AUNT.TXT"))
            << transcript_;
        EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
        ExpectClean(lettersImage_);
        ExpectCatalogueMatches(*letters_, lettersImage_);
        EXPECT_FALSE(tree::FileJobPending());
    }
}

TEST_F(HostileTransferTest, OneFloppyInBothDrivesStillTakesAFileToAnotherOfItsDirectories) {
    PutLettersInBothDrives();
    const int code = Run(Start("selectindex 181 3\n", "", Move) + DropOn("B", letters_line::Root) + "answer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    std::map<std::string, std::string> expected = lettersBefore_;
    expected["\\AUNT.TXT"] = expected["\\LETTERS\\AUNT.TXT"];
    expected.erase("\\LETTERS\\AUNT.TXT");
    EXPECT_EQ(FilesOn(lettersImage_), expected);
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

TEST_F(HostileTransferTest, ADirectoryMovedIntoItselfOnOneFloppyArrivesThere) {
    // The source's rescan after the first stage removes \LETTERS, which the
    // move emptied and which is also the destination.
    dropTarget_ = letters_.get();
    const int code = Run(Start("selectindex 181 2\n", "check 1976\n", Move) +
                         DropOn("A", letters_line::LettersDirectory) + "answer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_EQ(BoxTexts(transcript_).size(), 2u) << transcript_;  // the two mount prompts
    std::map<std::string, std::string> expected = lettersBefore_;
    expected.erase("\\LETTERS\\AUNT.TXT");
    expected.erase("\\LETTERS\\BANK.TXT");
    expected["\\LETTERS\\LETTERS\\AUNT.TXT"] = lettersBefore_["\\LETTERS\\AUNT.TXT"];
    expected["\\LETTERS\\LETTERS\\BANK.TXT"] = lettersBefore_["\\LETTERS\\BANK.TXT"];
    EXPECT_EQ(FilesOn(lettersImage_), expected);
    EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWSDWORK")));
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    EXPECT_FALSE(tree::FileJobPending());
}

TEST_F(HostileTransferTest, AMoveCancelledAtEachPromptTouchesNothing) {
    const std::string start = "dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\nselectindex 181 3\nclick 1930\n";
    const struct {
        const char* where;
        std::string script;
    } cases[] = {
        {"source mount prompt", start + "answer CANCEL\ndialog VIEWVOLBLUE3DLG\nclick 1\n"},
        {"destination dialog", start + "answer OK\nrclick 5 5\ndialog VVDMCDLG\nclick 2\n"},
        {"destination mount prompt", start + "answer OK\n" + DropOn("B", archive_line::Root) +
                                         "answer CANCEL\ndialog VVDMCDLG\nclick 2\n"},
        {"menu", start + "answer OK\ncommand 160\ndialog VIEWVOLBLUE3DLG\nclick 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_EQ(Run(c.script), 0) << transcript_;
        EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
        EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
        EXPECT_FALSE(tree::FileJobPending());
        EXPECT_EQ(Contains(transcript_, "menu append 160"), Contains(transcript_, "menu remove 160")) << transcript_;
        ExpectCatalogueMatches(*letters_, lettersImage_);
        ExpectCatalogueMatches(*archive_, archiveImage_);
    }
}

TEST_F(HostileTransferTest, ARootDirectoryWithoutAFreeEntryFailsTheFileAndKeepsItsSource) {
    // A 1.44M root holds 224 entries: the label, \OLD and 222 files.
    const std::filesystem::path folder = start_->ScratchFolder() / "many";
    std::filesystem::create_directories(folder);
    std::vector<std::string> copy = {"mcopy", "-i", archiveImage_};
    for (int i = 0; i < 222; ++i) {
        const std::filesystem::path file = folder / ("F" + std::to_string(i) + ".TXT");
        std::ofstream(file) << i;
        copy.push_back(file.string());
    }
    copy.push_back("::/");
    ASSERT_TRUE(dw::test::RunTool(copy).Succeeded());
    archive_->Update("B");
    archiveBefore_ = FilesOn(archiveImage_);

    const int code = Run(Start("selectindex 181 1\n", "", Move) + DropOn("B", archive_line::Root) + "answer OK\n" +
                         "answer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Unable to open file for output: B:\\\\README.TXT")) << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(HostileTransferTest, ASourceTakenOutBeforeTheDropIsNotMovedFrom) {
    // The user puts Archive into A: while the move of README.TXT waits for
    // its drop. Archive has a README.TXT of its own: it must not be taken
    // for the source, nor Archive's files recorded as those of Letters.
    dw::test::MtoolsImage archive(archiveImage_);
    ASSERT_TRUE(archive.WriteFile("\\README.TXT", "the archive's own readme", 700000000));
    archive_->Update("B");
    archiveBefore_ = FilesOn(archiveImage_);
    const struct {
        const char* flow;
        std::string drive;
    } cases[] = {{"two drives", "B"}, {"one drive", "A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flow);
        ASSERT_TRUE(dos::DriveTable::Instance().Insert('A', lettersImage_));
        const int code = Run(Start("selectindex 181 1\n", "", Move) + "insert A \"" + archiveImage_ + "\"\n" +
                             DropOn(c.drive, archive_line::Root) + (c.drive == "B" ? "answer OK\n" : "") +
                             "answer OK\n");
        ASSERT_EQ(code, 0) << transcript_;
        EXPECT_TRUE(Contains(transcript_, "The label on the mounted disk does not match DW's recorded label."))
            << transcript_;
        EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
        EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
        EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWSDWORK")));
        EXPECT_FALSE(tree::FileJobPending());
        ExpectCatalogueMatches(*letters_, lettersImage_);
        ExpectCatalogueMatches(*archive_, archiveImage_);
    }
}

TEST_F(HostileTransferTest, ASourceSwappedAtABoxOfTheTransferIsNotMovedFrom) {
    // At the duplicate dialog for AUNT.TXT the user puts Decoy into A:.
    // README.TXT, the next file, must not be moved from Decoy, nor Decoy's
    // files recorded as those of Letters.
    dw::test::MtoolsImage archive(archiveImage_);
    ASSERT_TRUE(archive.WriteFile("\\AUNT.TXT", "the archive's aunt", 700000000));
    archive_->Update("B");
    archiveBefore_ = FilesOn(archiveImage_);
    const std::string decoy = MakeDecoy();
    const auto decoyBefore = FilesOn(decoy);

    const int code = Run(Start("selectindex 181 1\nselectindex 181 3\n", "", Move) + DropOn("B", archive_line::Root) +
                         "answer OK\ndialog DUPFILEDLG\ninsert A \"" + decoy + "\"\nclick 101\nanswer OK\nanswer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "The label on the mounted disk does not match DW's recorded label."))
        << transcript_;
    EXPECT_EQ(FilesOn(decoy), decoyBefore);
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
    ExpectClean(decoy);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(HostileTransferTest, ASourceSwappedAtABoxOfTheFirstStageKeepsTheMovedFiles) {
    // One drive: AUNT.TXT reaches the work directory, README.TXT (gone from
    // the floppy) fails, and at its box the user puts Decoy into A:. The
    // move must not delete from Decoy, nor record it as Letters; AUNT.TXT
    // still goes on to Archive, and stays on Letters.
    const std::string decoy = MakeDecoy();
    const auto decoyBefore = FilesOn(decoy);
    ASSERT_TRUE(dw::test::MtoolsImage(lettersImage_).Delete("\\README.TXT"));
    lettersBefore_ = FilesOn(lettersImage_);

    const int code = Run(Start("selectindex 181 1\nselectindex 181 3\n", "", Move) + DropOn("A", archive_line::Root) +
                         "insert A \"" + decoy + "\"\nanswer OK\nanswer OK\ninsert A \"" + archiveImage_ +
                         "\"\nanswer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "The label on the mounted disk does not match DW's recorded label."))
        << transcript_;
    EXPECT_EQ(FilesOn(decoy), decoyBefore);
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    EXPECT_EQ(FilesOn(archiveImage_).at("\\AUNT.TXT"), lettersBefore_["\\LETTERS\\AUNT.TXT"]);
    for (const store::FileRecord& record : *letters_->Files()) EXPECT_NE(record.name, "DECOY.TXT");
    EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWSDWORK")));
    ExpectClean(decoy);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

}  // namespace
}  // namespace diskview_test
