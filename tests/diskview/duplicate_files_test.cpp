// A copied file meets a file of its name at the target: the Duplicate Files
// dialog bypasses it, overwrites the target (also when closed with Escape)
// or gives the copy a new name, which must differ from the shown one and
// is asked about in turn when a file has it already.

#include <gtest/gtest.h>

#include <string>

#include "diskview/dup_file_dialog.h"
#include "floppy_pair_fixture.h"
#include "tests/support/mtools_image.h"

namespace diskview_test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DuplicateFilesTest : public FloppyPairTest {
protected:
    // The base SetUp took its snapshot before this README.TXT existed, so the floppy is scanned
    // again and archiveBefore_ read anew; otherwise the tests would compare with the wrong state.
    void SetUp() override {
        FloppyPairTest::SetUp();
        // A failed ASSERT leaves just the function it stands in, so a failure in the base has to
        // be asked for here before its members are used.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dw::test::MtoolsImage(archiveImage_).WriteFile("\\README.TXT", "older readme", 700000000));
        archive_->Update("B");
        archiveBefore_ = FilesOn(archiveImage_);
    }

    // Copies README.TXT into the root of Archive and answers the dialog.
    int CopyReadme(const std::string& answers) {
        // The two OK answers go to the mount prompts for A: and B:. The script ends by naming
        // DUPFILEDLG, so the caller's answers start with a command for that dialog.
        return Run(std::string("dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\nselectindex 181 1\nclick 1940\n"
                               "answer OK\nrclick 5 5\ndialog VVDMCDLG\nselect 1910 \"B\"\nselectindex 181 0\n"
                               "click 1\nanswer OK\ndialog DUPFILEDLG\n") +
                   answers);
    }
};

// Button 101 bypasses the file. All files of Archive are compared, so a copy written under another
// name would show too.
TEST_F(DuplicateFilesTest, BypassLeavesTheTargetAsItWas) {
    ASSERT_EQ(CopyReadme("click 101\n"), 0) << transcript_;
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(DuplicateFilesTest, EscapeOverwritesTheTarget) {
    ASSERT_EQ(CopyReadme("key Escape\n"), 0) << transcript_;
    EXPECT_EQ(FilesOn(archiveImage_).at("\\README.TXT"), lettersBefore_["\\README.TXT"]);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(DuplicateFilesTest, RenameAsksForANewNameAndWritesTheCopyUnderIt) {
    // The first click on 103 leaves the shown name as it is and brings the error box; after its OK
    // the script names the dialog again and types a different name.
    ASSERT_EQ(CopyReadme("click 103\nanswer OK\ndialog DUPFILEDLG\ntype 301 \"README.NEW\"\nclick 103\n"), 0)
        << transcript_;
    EXPECT_TRUE(Contains(transcript_, "box caption=\"Error\" text=\"Please supply a new name for the duplicate "
                                      "file.\" icon=stop buttons=ok beep=1 owner=DUPFILEDLG"))
        << transcript_;
    // The older README.TXT must survive beside the copy, so the expected state is the old one plus
    // one entry.
    std::map<std::string, std::string> expected = archiveBefore_;
    expected["\\README.NEW"] = lettersBefore_["\\README.TXT"];
    EXPECT_EQ(FilesOn(archiveImage_), expected);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

// CON is refused bare, aux.txt in lower case and with an extension. CONS.TXT passes, since it
// merely begins like a device name.
TEST_F(DuplicateFilesTest, ADeviceNameIsRefusedAsTheNewName) {
    ASSERT_EQ(CopyReadme("type 301 \"CON\"\nclick 103\nanswer OK\ndialog DUPFILEDLG\ntype 301 \"aux.txt\"\n"
                         "click 103\nanswer OK\ndialog DUPFILEDLG\ntype 301 \"CONS.TXT\"\nclick 103\n"),
              0)
        << transcript_;
    EXPECT_EQ(BoxTexts(transcript_).size(), 4u) << transcript_;  // two mount prompts, two refusals
    EXPECT_TRUE(Contains(transcript_, "box caption=\"Error\" text=\"DOS keeps this name for a device. Please supply "
                                      "another name for the duplicate file.\" icon=stop buttons=ok beep=1 "
                                      "owner=DUPFILEDLG"))
        << transcript_;
    std::map<std::string, std::string> expected = archiveBefore_;
    expected["\\CONS.TXT"] = lettersBefore_["\\README.TXT"];
    EXPECT_EQ(FilesOn(archiveImage_), expected);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(DuplicateFilesTest, ANewNameThatIsTakenIsAskedAboutInTurn) {
    ASSERT_TRUE(dw::test::MtoolsImage(archiveImage_).WriteFile("\\README.OLD", "keep me too", 700000000));
    archive_->Update("B");
    archiveBefore_ = FilesOn(archiveImage_);
    // No box comes between the two dialogs: the taken name leads straight to DUPFILEDLG again, and
    // the bypass there leaves both README files untouched.
    ASSERT_EQ(CopyReadme("type 301 \"README.OLD\"\nclick 103\ndialog DUPFILEDLG\nclick 101\n"), 0) << transcript_;
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

// Single digits are padded with a zero: month 5 prints as 05 and hour 4 as 04.
TEST(DuplicateDateTest, DateAndTimeStandTwoBlanksApart) {
    const std::uint32_t stamp = Packed(1993, 5, 7, 4, 3, 22);
    EXPECT_EQ(diskview::DuplicateDateText(stamp), "1993/05/07  04:03:22");
}

}  // namespace
}  // namespace diskview_test
