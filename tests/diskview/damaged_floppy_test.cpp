// Moves, copies and erases that meet floppies which are full, damaged or
// write-protected: each gives its box or a clear DOS error, and no file is
// lost.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "floppy_pair_fixture.h"
#include "tests/platform/fat/image_editor.h"
#include "tests/support/mtools_image.h"
#include "tests/support/write_protection.h"

namespace diskview_test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using DamagedFloppyTest = FloppyPairTest;

// The list is handled from its last selected line up: BANK.TXT before AUNT.TXT.
constexpr const char* MoveAuntAndBank =
    "dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\nselectindex 181 3\nselectindex 181 4\nclick 1930\nanswer OK\n"
    "rclick 5 5\ndialog VVDMCDLG\nselect 1910 \"B\"\nselectindex 181 0\nclick 1\nanswer OK\n";

TEST_F(DamagedFloppyTest, AFileThatDoesNotFitFailsAloneAndItsSourceStays) {
    // The floppy filled up since it was recorded: 1024 bytes are left,
    // enough for BANK.TXT but not for AUNT.TXT.
    dw::test::MtoolsImage archive(archiveImage_);
    const auto listing = archive.List("\\");
    ASSERT_TRUE(listing.has_value());
    ASSERT_TRUE(archive.WriteFile("\\FILLER.BIN", std::string(listing->freeBytes - 1024, 'f')));
    archiveBefore_ = FilesOn(archiveImage_);
    ASSERT_EQ(Run(std::string(MoveAuntAndBank) + "answer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Unable to move/copy A:\\\\LETTERS\\\\AUNT.TXT\\nDW removed the "
                                      "incomplete copy; the file itself was not changed.\\nIf you press OK, this "
                                      "file will be bypassed."))
        << transcript_;
    const std::map<std::string, std::string> letters = FilesOn(lettersImage_);
    EXPECT_EQ(letters.at("\\LETTERS\\AUNT.TXT"), lettersBefore_["\\LETTERS\\AUNT.TXT"]);
    EXPECT_EQ(letters.count("\\LETTERS\\BANK.TXT"), 0u);
    EXPECT_EQ(FilesOn(archiveImage_).count("\\AUNT.TXT"), 0u) << "a cut copy stays under the file's name";
    EXPECT_EQ(FilesOn(archiveImage_).at("\\BANK.TXT"), lettersBefore_["\\LETTERS\\BANK.TXT"]);
    ExpectClean(lettersImage_);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(DamagedFloppyTest, ADestinationThatCannotBeReadIsRefusedAtItsOk) {
    // The boot sector of Archive lost its geometry.
    {
        std::fstream image(archiveImage_, std::ios::in | std::ios::out | std::ios::binary);
        image.seekp(11);
        image.write("\0\0", 2);
    }
    ASSERT_EQ(Run(std::string(MoveAuntAndBank) + "answer OK\ndialog VVDMCDLG\nclick 2\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"The specified drive does not have a disk mounted or that disk is not "
                                      "formatted.\""))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
}

TEST_F(DamagedFloppyTest, ADamagedDirectoryTextNeverLeadsOutOfTheTargetDirectory) {
    // DWFILES.DAT says README.TXT lies in " :\..\..": with MD the copy
    // would climb out of \OLD; it fails instead and nothing is written.
    (*letters_->Files())[0].directory = " :\\..\\..";
    const int code = Run("dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\nselectindex 181 2\ncheck 1976\nclick 1940\n"
                         "answer OK\nrclick 5 5\ndialog VVDMCDLG\nselect 1910 \"B\"\nselectindex 181 1\nclick 1\n"
                         "answer OK\nanswer OK\n");
    ASSERT_EQ(code, 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Unable to open file for output: B:\\\\OLD\\\\README.TXT\\n")) << transcript_;
    EXPECT_EQ(FilesOn(archiveImage_), archiveBefore_);
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
}

TEST_F(DamagedFloppyTest, AMovedFileThatSharesClustersStaysOnItsDiskAndSaysSo) {
    // AUNT.TXT's last cluster is linked on into README.TXT's only cluster:
    // deleting AUNT.TXT would free README.TXT's bytes.
    {
        dw::test::ImageEditor image(lettersImage_);
        // The directory's slot, not the volume label's of the same name.
        std::uint32_t letters = 0;
        for (std::uint32_t index = 0; index < 16 && letters == 0; ++index) {
            const std::size_t slot = image.RootSlot(index);
            if ((image.Bytes()[slot + 11] & 0x10) != 0) letters = image.FirstCluster(slot);
        }
        ASSERT_NE(letters, 0u);
        std::uint32_t last = image.FirstCluster(*image.FindSlot("AUNT    TXT", letters));
        while (image.FatEntry(last) < 0xFF8) last = image.FatEntry(last);
        image.SetFatEntry(last, image.FirstCluster(*image.FindSlot("README  TXT")));
        image.Save();
    }
    const std::string readme = dw::test::MtoolsImage(lettersImage_).ReadFile("\\README.TXT").value_or("");
    ASSERT_EQ(Run("dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\nselectindex 181 3\nclick 1930\nanswer OK\n"
                  "rclick 5 5\ndialog VVDMCDLG\nselect 1910 \"B\"\nselectindex 181 0\nclick 1\nanswer OK\nanswer OK\n"),
              0)
        << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"These files were copied but could not be removed from their disk, so "
                                      "they are on both disks now:\\nA:\\\\LETTERS\\\\AUNT.TXT\""))
        << transcript_;
    EXPECT_EQ(dw::test::MtoolsImage(lettersImage_).ReadFile("\\README.TXT").value_or("gone"), readme);
    EXPECT_EQ(FilesOn(archiveImage_).count("\\AUNT.TXT"), 1u);
    ExpectClean(archiveImage_);
    ExpectCatalogueMatches(*archive_, archiveImage_);
}

TEST_F(DamagedFloppyTest, AWriteProtectedFloppyKeepsItsFilesOnErase) {
    // README.TXT has the archive bit: the attribute step is the first to fail.
    dw::test::WriteProtection protection(lettersImage_);
    if (!protection.Holds()) GTEST_SKIP() << "this file system cannot make the image read-only for root";
    ASSERT_EQ(Run("dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\nselectindex 181 1\nclick 1920\nanswer OK\nanswer OK\n"),
              0)
        << transcript_;
    EXPECT_TRUE(Contains(transcript_, "caption=\"Unable to Erase: A:\\\\README.TXT\" text=\"DW will cancel the "
                                      "operation.\" icon=stop"))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    protection.Release();
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

}  // namespace
}  // namespace diskview_test
