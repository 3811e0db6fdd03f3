// Moving and copying files of the hard disk onto a catalogued floppy: the
// Hard Disk Move/Copy dialog scans a source path, the selected files go
// into the selected directory of the floppy, and the floppy is rescanned.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "floppy_pair_fixture.h"
#include "tests/support/mtools_image.h"

namespace diskview_test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class HardDiskMoveCopyTest : public FloppyPairTest {
protected:
    void SetUp() override {
        FloppyPairTest::SetUp();
        if (HasFatalFailure()) return;
        source_ = start_->HostFolder().parent_path() / "SRC";
        std::filesystem::create_directories(source_ / "SUB");
        std::ofstream(source_ / "NOTE.TXT") << "a note";
        std::ofstream(source_ / "SUB" / "DEEP.TXT") << "deep down";
    }

    // The floppy's directory line, the options, Move or Copy, the source
    // path scanned and the lines chosen there, then `rest`.
    int HardDiskJob(int floppyLine, const std::string& options, int button, const std::string& sourcePath,
                    const std::string& lines, const std::string& rest = "click 1\n") {
        std::string quoted;
        for (char c : sourcePath) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return Run("dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\nselectindex 181 " + std::to_string(floppyLine) +
                   "\ncheck 1960\n" + options + "click " + std::to_string(button) +
                   "\nanswer OK\ndialog VVDHDMCDLG\ntype 1965 \"" + quoted + "\"\nclick 183\n" + lines + rest);
    }

    std::filesystem::path source_;
};

// The lines of the dialog after Scan HD of C:\SRC.
constexpr const char* SourceLines = "selectindex 181 1\nselectindex 181 4\n";

TEST_F(HardDiskMoveCopyTest, CopyWithMdWritesTheFilesBelowMatchingDirectories) {
    // A file compressed with the era's COMPRESS arrives expanded.
    std::string text;
    for (int line = 0; line < 40; ++line) text += "A line of a longer note.\r\n";
    std::ofstream(source_ / "LONG.TXT") << text;
    ASSERT_TRUE(dw::test::CompressSzdd((source_ / "LONG.TXT").string(), (source_ / "PACKED.TXT").string()));
    std::filesystem::remove(source_ / "LONG.TXT");
    ASSERT_EQ(HardDiskJob(letters_line::Root, "check 1976\n", 1940, "C:\\SRC", SourceLines), 0) << transcript_;
    std::map<std::string, std::string> expected = lettersBefore_;
    expected["\\SRC\\NOTE.TXT"] = "a note";
    expected["\\SRC\\PACKED.TXT"] = text;
    expected["\\SRC\\SUB\\DEEP.TXT"] = "deep down";
    EXPECT_EQ(FilesOn(lettersImage_), expected);
    EXPECT_TRUE(std::filesystem::exists(source_ / "NOTE.TXT"));
    EXPECT_TRUE(Contains(transcript_, "dialog STOPNGO open modeless")) << transcript_;
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

TEST_F(HardDiskMoveCopyTest, MoveWithRdRemovesTheEmptiedSourceDirectory) {
    ASSERT_EQ(HardDiskJob(letters_line::LettersDirectory, "check 1977\n", 1930, "C:\\SRC", "selectindex 181 4\n"),
              0)
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_).at("\\LETTERS\\DEEP.TXT"), "deep down");
    EXPECT_FALSE(std::filesystem::exists(source_ / "SUB"));
    EXPECT_TRUE(std::filesystem::exists(source_ / "NOTE.TXT"));
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

TEST_F(HardDiskMoveCopyTest, TooLittleSpaceStopsTheMoveBeforeAnyFileIsTouched) {
    letters_->SetFreeSpace(5);
    ASSERT_EQ(HardDiskJob(letters_line::Root, "", 1930, "C:\\SRC", SourceLines, "click 1\nanswer OK\n"), 0)
        << transcript_;
    EXPECT_TRUE(Contains(transcript_, "There is inadequate space on the drive")) << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    EXPECT_TRUE(std::filesystem::exists(source_ / "NOTE.TXT"));
    EXPECT_TRUE(std::filesystem::exists(source_ / "SUB" / "DEEP.TXT"));
}

TEST_F(HardDiskMoveCopyTest, ASourceThatIsItsOwnTargetIsNeitherEmptiedNorDeleted) {
    // The floppy itself scanned as the source: each file would be copied onto itself.
    ASSERT_EQ(HardDiskJob(letters_line::Root, "", 1930, "A:\\", "selectindex 181 0\n",
                          "click 1\nanswer OK\n"),
              0)
        << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Unable to open file for output: A:\\\\README.TXT\\nIf you press OK"))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    ExpectClean(lettersImage_);
}

TEST_F(HardDiskMoveCopyTest, MovingTheStartDirectoryKeepsTheCatalogueFilesItHoldsOpen) {
    std::map<std::string, std::uintmax_t> before;
    for (const auto& entry : std::filesystem::directory_iterator(start_->HostFolder())) {
        if (entry.is_regular_file()) before[entry.path().filename().string()] = entry.file_size();
    }
    ASSERT_TRUE(before.count("DWFILES.DAT")) << "the fixture keeps no catalogue in the start directory";
    ASSERT_EQ(HardDiskJob(letters_line::Root, "", 1930, "C:\\DISKWRT", "selectindex 181 1\n", "click 1\nanswer OK\n"),
              0)
        << transcript_;
    // The catalogue files the program holds open stay, and the user hears so.
    EXPECT_TRUE(Contains(transcript_, "could not be removed from their disk, so they are on both disks now:\\n"
                                      "C:\\\\DISKWRT\\\\DW"))
        << transcript_;
    for (const auto& [name, size] : before) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(start_->HostFileExists(name));
        if (name.rfind("DW", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".DAT") {
            EXPECT_GE(std::filesystem::file_size(start_->HostPath(name)), size);
        }
    }
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

TEST_F(HardDiskMoveCopyTest, APathThatDoesNotExistIsReportedAndListsNothing) {
    ASSERT_EQ(HardDiskJob(letters_line::Root, "", 1940, "C:\\NOPE", "answer OK\n", "dialog VVDHDMCDLG\nclick 2\n"), 0)
        << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"C:\\\\NOPE is an invalid path.\" icon=stop")) << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
}

TEST_F(HardDiskMoveCopyTest, FoldersDeeperThanAPathCanReachAreNamed) {
    // C:\SRC\DEEP then seven folders of eight letters: 74 characters, more
    // than a directory path may hold when a file name is still to follow.
    std::filesystem::path deep = source_ / "DEEP";
    std::string dosPath = "C:\\SRC\\DEEP";
    for (char letter : std::string("ABCDEFG")) {
        deep /= std::string(8, letter);
        dosPath += "\\" + std::string(8, letter);
    }
    std::filesystem::create_directories(deep);
    std::ofstream(deep / "FAR.TXT") << "far away";
    ASSERT_EQ(HardDiskJob(letters_line::Root, "", 1940, "C:\\SRC", "", "answer OK\nclick 2\n"), 0) << transcript_;
    std::string shown;
    for (char c : dosPath) shown += c == '\\' ? std::string("\\\\") : std::string(1, c);
    EXPECT_TRUE(Contains(transcript_, "caption=\"Warning!\" text=\"These folders lie deeper than a DOS path can "
                                      "reach; their files are not listed:\\n" + shown + " (DOS error 3)\""))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
}

TEST_F(HardDiskMoveCopyTest, LinksInsideTheSourceAreNeitherListedNorFollowed) {
    // One link points back into the source (followed, it would be walked
    // until the path is too long), one to a file outside it.
    std::filesystem::create_directory_symlink(source_, source_ / "LOOP");
    const std::filesystem::path outside = start_->ScratchFolder() / "outside.txt";
    std::ofstream(outside) << "not the source's";
    std::filesystem::create_symlink(outside, source_ / "OUT.TXT");
    ASSERT_EQ(HardDiskJob(letters_line::Root, "check 1976\n", 1930, "C:\\SRC", SourceLines), 0) << transcript_;
    EXPECT_FALSE(Contains(transcript_, "Warning!")) << transcript_;
    std::map<std::string, std::string> expected = lettersBefore_;
    expected["\\SRC\\NOTE.TXT"] = "a note";
    expected["\\SRC\\SUB\\DEEP.TXT"] = "deep down";
    EXPECT_EQ(FilesOn(lettersImage_), expected);
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::is_symlink(source_ / "LOOP"));
    ExpectClean(lettersImage_);
    ExpectCatalogueMatches(*letters_, lettersImage_);
}

TEST_F(HardDiskMoveCopyTest, AMoveTakesTheFilesChosenWhenTheOthersNamesWouldShift) {
    // Three host names DOS takes for one: the scan lists CAF_~1.TXT
    // (Caf\xc3\xa9.txt), CAF_~2.TXT (caf\xc3\xa9.txt) and CAF\x90.TXT
    // (CAF\xc3\x89.TXT) below the root and CAFES lines. The first and the last
    // are chosen; once the last has gone, the folder listed afresh must not
    // hand the name CAF_~1.TXT to the file left unchosen.
    const std::filesystem::path cafes = start_->HostFolder().parent_path() / "CAFES";
    std::filesystem::create_directory(cafes);
    std::ofstream(cafes / "CAF\xc3\x89.TXT") << "capitals";
    std::ofstream(cafes / "Caf\xc3\xa9.txt") << "mixed";
    std::ofstream(cafes / "caf\xc3\xa9.txt") << "small";
    ASSERT_EQ(HardDiskJob(letters_line::Root, "", 1930, "C:\\CAFES", "selectindex 181 2\nselectindex 181 4\n"), 0)
        << transcript_;
    EXPECT_FALSE(Contains(transcript_, "Unable to open")) << transcript_;
    std::map<std::string, std::string> expected = lettersBefore_;
    expected["\\CAF_~1.TXT"] = "mixed";
    expected["\\CAF\xc3\x89.TXT"] = "capitals";  // CAF\x90.TXT as mtools spells it
    EXPECT_EQ(FilesOn(lettersImage_), expected);
    EXPECT_FALSE(std::filesystem::exists(cafes / "CAF\xc3\x89.TXT"));
    EXPECT_FALSE(std::filesystem::exists(cafes / "Caf\xc3\xa9.txt"));
    EXPECT_TRUE(std::filesystem::exists(cafes / "caf\xc3\xa9.txt"));
    ExpectClean(lettersImage_);
}

TEST_F(HardDiskMoveCopyTest, TheFloppyNeedsExactlyOneDirectoryLine) {
    const struct {
        const char* lines;
        const char* text;
    } cases[] = {
        {"selectindex 181 1\n", "You didn't select a list box element."},
        {"selectindex 181 0\nselectindex 181 2\n", "Only one item can be selected and that must be a directory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Run(std::string("dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\n") + c.lines +
                      "check 1960\nclick 1930\nanswer OK\nanswer OK\ndialog VIEWVOLBLUE3DLG\nclick 1\n"),
                  0)
            << transcript_;
        EXPECT_TRUE(Contains(transcript_, std::string("text=\"") + c.text + "\" icon=exclamation")) << transcript_;
        EXPECT_FALSE(Contains(transcript_, "VVDHDMCDLG")) << transcript_;
    }
}

}  // namespace
}  // namespace diskview_test
