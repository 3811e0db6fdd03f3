// Erase in a View Disk dialog: the selected files leave the floppy and the
// catalogue, emptied directories go, the root stays, and the rescan that
// ends the command brings the records in line with the floppy.

#include <gtest/gtest.h>

#include <string>

#include "diskview/diskview_messages.h"
#include "diskview/erase_errors.h"
#include "floppy_pair_fixture.h"
#include "tests/support/mtools_image.h"

namespace diskview_test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string EraseLine(int line) {
    return "dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\nselectindex 181 " + std::to_string(line) +
           "\nclick 1920\nanswer OK\n";
}

using EraseFilesTest = FloppyPairTest;

TEST_F(EraseFilesTest, AReadOnlyFileIsErasedAfterItsAttributesAreCleared) {
    ASSERT_EQ(Run(EraseLine(letters_line::Bank)), 0) << transcript_;
    std::map<std::string, std::string> expected = lettersBefore_;
    expected.erase("\\LETTERS\\BANK.TXT");
    EXPECT_EQ(FilesOn(lettersImage_), expected);
    EXPECT_EQ(BoxTexts(transcript_).size(), 1u) << transcript_;  // the mount prompt only
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

TEST_F(EraseFilesTest, TheRootLineErasesTheRootFilesAndNeverTheRoot) {
    ASSERT_EQ(Run(EraseLine(letters_line::Root)), 0) << transcript_;
    std::map<std::string, std::string> expected = lettersBefore_;
    expected.erase("\\README.TXT");
    EXPECT_EQ(FilesOn(lettersImage_), expected);
    EXPECT_FALSE(Contains(transcript_, "Unable to remove")) << transcript_;
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

TEST_F(EraseFilesTest, ADirectoryLineErasesItsFilesAndRemovesIt) {
    ASSERT_EQ(Run(EraseLine(letters_line::LettersDirectory)), 0) << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), (std::map<std::string, std::string>{{"\\README.TXT", lettersBefore_["\\README.TXT"]}}));
    EXPECT_FALSE(dw::test::MtoolsImage(lettersImage_).List("\\LETTERS").has_value());
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

TEST_F(EraseFilesTest, ANameRecordedWithTheBlanksDosDropsIsErased) {
    // As the scan records its marker file: "DWMARK.DAT  ".
    (*letters_->Files())[0].name = "README.TXT  ";
    ASSERT_EQ((*letters_->Files())[0].directory, " :\\");
    ASSERT_EQ(Run(EraseLine(letters_line::Readme)), 0) << transcript_;
    std::map<std::string, std::string> expected = lettersBefore_;
    expected.erase("\\README.TXT");
    EXPECT_EQ(FilesOn(lettersImage_), expected);
    EXPECT_EQ(BoxTexts(transcript_).size(), 1u) << transcript_;  // the mount prompt only
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

TEST_F(EraseFilesTest, AFileRemovedBehindTheProgramsBackIsReportedAndItsRecordDropped) {
    ASSERT_TRUE(dw::test::MtoolsImage(lettersImage_).Delete("\\LETTERS\\AUNT.TXT"));
    ASSERT_EQ(Run(EraseLine(letters_line::Aunt) + "answer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "box caption=\"Unable to Erase: A:\\\\LETTERS\\\\AUNT.TXT\" text=\"The file was "
                                      "not found. DW will rescan the diskette.\" icon=exclamation buttons=ok beep=1"))
        << transcript_;
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

TEST_F(EraseFilesTest, AFloppySwappedAtAnEraseBoxIsNeitherErasedFromNorRecorded) {
    // AUNT.TXT went behind the program's back; at its box the user puts
    // Decoy into A:. README.TXT must stay on Decoy, and Decoy must not be
    // recorded as Letters.
    const std::string decoy = MakeDecoy();
    const auto decoyBefore = FilesOn(decoy);
    ASSERT_TRUE(dw::test::MtoolsImage(lettersImage_).Delete("\\LETTERS\\AUNT.TXT"));
    ASSERT_EQ(Run("dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\nselectindex 181 1\nselectindex 181 3\nclick 1920\n"
                  "answer OK\ninsert A \"" + decoy + "\"\nanswer OK\nanswer OK\n"),
              0)
        << transcript_;
    EXPECT_TRUE(Contains(transcript_, "The label on the mounted disk does not match DW's recorded label."))
        << transcript_;
    EXPECT_EQ(FilesOn(decoy), decoyBefore);
    EXPECT_EQ(FilesOn(lettersImage_).count("\\README.TXT"), 1u);
    for (const store::FileRecord& record : *letters_->Files()) EXPECT_NE(record.name, "DECOY.TXT");
    ExpectClean(decoy);
}

TEST(EraseErrorsTest, TheDosErrorChoosesTheTextAndWhetherEraseGoesOn) {
    namespace message = diskview::message;
    const struct {
        dos::DosError error;
        win::StringId attributeText;
        bool attributeGoesOn;
        win::StringId deleteText;
        bool deleteGoesOn;
    } cases[] = {
        {dos::error::FileNotFound, message::EraseFileNotFound, true, message::EraseFailed, true},
        {dos::error::PathNotFound, message::ErasePathNotFound, true, message::EraseFailed, true},
        {dos::error::AccessDenied, message::EraseAccessDenied, true, message::EraseFailed, true},
        {dos::error::InvalidHandle, message::EraseTooManyFiles, false, message::EraseFailed, true},
        {dos::error::NotEnoughMemory, message::EraseLowMemory, false, message::EraseFailed, true},
        {dos::error::ReadFault, message::EraseCancelled, false, message::EraseReadError, false},
        {dos::error::CrcError, message::EraseCancelled, false, message::EraseReadError, false},
        {dos::error::WriteProtected, message::EraseCancelled, false, message::EraseWriteError, false},
        {dos::error::WriteFault, message::EraseCancelled, false, message::EraseWriteError, false},
        {dos::error::InvalidFunction, message::EraseCancelled, false, message::EraseFailed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(diskview::AttributeFailure(c.error).text, c.attributeText);
        EXPECT_EQ(diskview::AttributeFailure(c.error).goesOn, c.attributeGoesOn);
        EXPECT_EQ(diskview::DeleteFailure(c.error).text, c.deleteText);
        EXPECT_EQ(diskview::DeleteFailure(c.error).goesOn, c.deleteGoesOn);
    }
}

}  // namespace
}  // namespace diskview_test
