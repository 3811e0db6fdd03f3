// Moves and copies as an unlucky user makes them: one floppy in both
// drives, a directory moved into itself, names DOS allows but few use. Each
// run must leave every file somewhere, the images clean and the catalogue
// naming what is on them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "floppy_pair_fixture.h"
#include "tests/support/mtools_image.h"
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

using HostileTransferTest = FloppyPairTest;

TEST_F(HostileTransferTest, OneFloppyInBothDrivesIsNeverCopiedOntoItself) {
    // Letters sits in A: and in B:. Its own \LETTERS is the destination, so
    // every target is its source seen through the other drive letter: the
    // copy would empty it, and a move would then delete it.
    std::filesystem::remove(start_->ScratchFolder() / "dosdevices" / "b:");
    start_->LinkDrive('B', lettersImage_);
    dropTarget_ = letters_.get();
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

TEST_F(HostileTransferTest, ADirectoryMovedIntoItselfOnOneFloppyArrivesThere) {
    // The source's rescan after the first stage removes \LETTERS, which the
    // move emptied and which is also the destination.
    dropTarget_ = letters_.get();
    const int code = Run(Start("selectindex 181 2\n", "check 1976\n", Move) +
                         DropOn("A", letters_line::LettersDirectory) + "answer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(BoxTexts(transcript_).size() == 2u) << transcript_;  // the two mount prompts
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

}  // namespace
}  // namespace diskview_test
