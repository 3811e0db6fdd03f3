// View in a View Disk dialog: each selected file is opened in the editor or
// its associated program, one after the other, on a private copy that is
// written back to the floppy when the program changed it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "diskview/job_journal.h"
#include "floppy_pair_fixture.h"
#include "platform/dos/drive_table.h"
#include "platform/shell/program_start.h"
#include "store/settings.h"
#include "tests/support/mtools_image.h"

namespace diskview_test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A program that "runs" for a few polls and may change the file it is given.
class RecordingLauncher : public shell::ProgramLauncher {
public:
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
        bool previousStillRunning = false;
    };

    shell::ProgramStart Start(const std::string& program, const std::vector<std::string>& arguments) override {
        if (!startable) return {0, 2};
        if (noTerminal) return {0, ENOEXEC, true};
        starts.push_back({program, arguments, pollsLeft > 0});
        if (!append.empty() && !arguments.empty()) std::ofstream(arguments.front(), std::ios::app) << append;
        if (whileRunning) whileRunning();
        pollsLeft = 3;
        return {int(starts.size()), 0};
    }
    bool IsRunning(shell::ProgramId) override { return pollsLeft-- > 0; }
    bool EndedAtOnce(shell::ProgramId) override { return handsOn; }

    std::vector<Started> starts;
    std::string append;
    std::function<void()> whileRunning;
    bool startable = true;
    bool noTerminal = false;  // as the host's does for a terminal program without a terminal
    bool handsOn = false;
    int pollsLeft = 0;
};

class ViewFilesTest : public FloppyPairTest {
protected:
    void SetUp() override {
        FloppyPairTest::SetUp();
        if (HasFatalFailure()) return;
        auto launcher = std::make_unique<RecordingLauncher>();
        launcher_ = launcher.get();
        shell::InstallProgramLauncher(std::move(launcher));
        // The private copies go below this test's own folder.
        setenv("XDG_CACHE_HOME", (start_->ScratchFolder() / "cache").c_str(), 1);
        store::WorkingSettings().editorPath = "C:\\EDIT.EXE";
        store::WorkingSettings().useAssociation = 0;
    }

    int View(std::initializer_list<int> lines, const std::string& answers = "") {
        std::string script = "dialog VIEWVOLBLUE3DLG\nselect 1910 \"A\"\n";
        for (int line : lines) script += "selectindex 181 " + std::to_string(line) + "\n";
        return Run(script + "click 104\nanswer OK\n" + answers);
    }

    void TearDown() override {
        unsetenv("XDG_CACHE_HOME");
        FloppyPairTest::TearDown();
    }

    RecordingLauncher* launcher_ = nullptr;
};

TEST_F(ViewFilesTest, TwoFilesOpenOneAfterTheOtherOnPrivateCopies) {
    ASSERT_EQ(View({letters_line::Aunt, letters_line::Bank}), 0) << transcript_;
    ASSERT_EQ(launcher_->starts.size(), 2u);
    EXPECT_TRUE(launcher_->starts[0].program.ends_with("EDIT.EXE")) << launcher_->starts[0].program;
    ASSERT_EQ(launcher_->starts[0].arguments.size(), 1u);
    EXPECT_TRUE(launcher_->starts[0].arguments[0].ends_with("/AUNT.TXT")) << launcher_->starts[0].arguments[0];
    EXPECT_TRUE(launcher_->starts[1].arguments[0].ends_with("/BANK.TXT")) << launcher_->starts[1].arguments[0];
    EXPECT_FALSE(launcher_->starts[1].previousStillRunning);
    // Unchanged copies leave the floppy alone.
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
}

TEST_F(ViewFilesTest, AChangedCopyIsWrittenBackToTheFloppy) {
    launcher_->append = "Dear aunt,\r\n";
    ASSERT_EQ(View({letters_line::Aunt}), 0) << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_).at("\\LETTERS\\AUNT.TXT"), lettersBefore_["\\LETTERS\\AUNT.TXT"] + "Dear aunt,\r\n");
    ExpectClean(lettersImage_);
}

TEST_F(ViewFilesTest, AProgramThatHandsTheFileOnIsWaitedForWithABox) {
    launcher_->handsOn = true;
    launcher_->append = "later";
    ASSERT_EQ(View({letters_line::Aunt}, "answer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"The program has passed the file on and ended. Press OK when you have "
                                      "finished with the file.\""))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_).at("\\LETTERS\\AUNT.TXT"), lettersBefore_["\\LETTERS\\AUNT.TXT"] + "later");
    ExpectClean(lettersImage_);
}

TEST_F(ViewFilesTest, AReadOnlyFileIsNotWrittenBack) {
    launcher_->append = "changed";
    ASSERT_EQ(View({letters_line::Bank}, "answer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"The changed file could not be written back to the diskette: "
                                      "A:\\\\LETTERS\\\\BANK.TXT. The changes are kept in "))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    // The changes wait in the private copy.
    std::ifstream kept(start_->ScratchFolder() / "cache" / "diskwright" / "BANK.TXT", std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, lettersBefore_["\\LETTERS\\BANK.TXT"] + "changed");
}

TEST_F(ViewFilesTest, AKeptCopyOutlivesTheNextViewOfAFileOfItsName) {
    // The changes that could not be written back wait where the box said,
    // also once the same file has been viewed again.
    launcher_->append = "changed";
    ASSERT_EQ(View({letters_line::Bank}, "answer OK\n"), 0) << transcript_;
    launcher_->append = "";
    ASSERT_EQ(View({letters_line::Bank}), 0) << transcript_;
    ASSERT_EQ(launcher_->starts.size(), 2u);
    EXPECT_NE(launcher_->starts[1].arguments.front(), launcher_->starts[0].arguments.front());
    std::ifstream kept(launcher_->starts[0].arguments.front(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, lettersBefore_["\\LETTERS\\BANK.TXT"] + "changed");
    // The second copy and its own folder are gone with the View.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(launcher_->starts[1].arguments.front()).parent_path()));
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
}

TEST_F(ViewFilesTest, AJobStartedWhileTheEditorRunsTakesTheViewForNoEndedOne) {
    // The program waits for the editor but takes input meanwhile: the user
    // starts another job (it looks for an ended job's journal first, then
    // keeps its own for as long as it runs). The View's journal is this
    // run's own: nothing is offered for write-back, and it stays while the
    // editor runs, so an end now still leaves the copy to the next start.
    launcher_->append = "Dear aunt,\r\n";
    bool viewStillJournalled = false;
    launcher_->whileRunning = [&] {
        diskview::RecoverUnfinishedJob(*shared::TheMainWindow());
        {
            diskview::JobJournal erase;
            erase.disks = {diskview::JournalDiskOf(*archive_)};
            const diskview::JournalScope running(erase);
        }
        const std::optional<diskview::JobJournal> journal = diskview::ReadJobJournal();
        viewStillJournalled = journal && journal->viewedFile == "A:\\LETTERS\\AUNT.TXT";
    };
    ASSERT_EQ(View({letters_line::Aunt}), 0) << transcript_;
    EXPECT_FALSE(Contains(transcript_, "DW was ended")) << transcript_;
    EXPECT_TRUE(viewStillJournalled);
    EXPECT_EQ(FilesOn(lettersImage_).at("\\LETTERS\\AUNT.TXT"),
              lettersBefore_["\\LETTERS\\AUNT.TXT"] + "Dear aunt,\r\n");
    EXPECT_FALSE(std::filesystem::exists(start_->HostPath("DWJOB.$$$")));
}

TEST_F(ViewFilesTest, ChangesAreNotWrittenToAnotherFloppyPutInTheDriveMeanwhile) {
    // While the editor runs, the user swaps Letters for a copy of it whose
    // AUNT.TXT says something else: the changes belong to neither of them.
    const std::string other = (start_->ScratchFolder() / "other.img").string();
    std::filesystem::copy_file(lettersImage_, other);
    dw::test::MtoolsImage otherFloppy(other);
    ASSERT_TRUE(otherFloppy.Delete("\\LETTERS\\AUNT.TXT"));
    ASSERT_TRUE(otherFloppy.WriteFile("\\LETTERS\\AUNT.TXT", "the other aunt"));
    const auto otherBefore = FilesOn(other);
    launcher_->append = "Dear aunt,\r\n";
    launcher_->whileRunning = [&] { ASSERT_TRUE(dos::DriveTable::Instance().Insert('A', other)); };
    ASSERT_EQ(View({letters_line::Aunt}, "answer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"The changed file could not be written back to the diskette: "
                                      "A:\\\\LETTERS\\\\AUNT.TXT. The changes are kept in "))
        << transcript_;
    EXPECT_EQ(FilesOn(other), otherBefore);
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    std::ifstream kept(launcher_->starts.at(0).arguments.front(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, lettersBefore_["\\LETTERS\\AUNT.TXT"] + "Dear aunt,\r\n");
    ExpectClean(other);
}

// The program leaves something else in the copy's place: it is never
// followed, read from or waited on, nothing goes to the floppy, and it stays.
struct ReplacedCopy {
    const char* name;
    std::function<void(const std::filesystem::path& copy, const std::filesystem::path& elsewhere)> replace;
};

const ReplacedCopy ReplacedCopies[] = {
    {"ADirectory",
     [](const std::filesystem::path& copy, const std::filesystem::path&) {
         std::filesystem::remove(copy);
         std::filesystem::create_directory(copy);
     }},
    {"AFifo",
     [](const std::filesystem::path& copy, const std::filesystem::path&) {
         std::filesystem::remove(copy);
         ASSERT_EQ(::mkfifo(copy.c_str(), 0600), 0);
     }},
    {"ALinkToADevice",
     [](const std::filesystem::path& copy, const std::filesystem::path&) {
         std::filesystem::remove(copy);
         std::filesystem::create_symlink("/dev/zero", copy);
     }},
    {"ALinkToAnotherFile",
     [](const std::filesystem::path& copy, const std::filesystem::path& elsewhere) {
         std::ofstream(elsewhere) << "another file of the user's";
         std::filesystem::remove(copy);
         std::filesystem::create_symlink(elsewhere, copy);
     }},
    {"AFileLargerThanTheFloppy",
     [](const std::filesystem::path& copy, const std::filesystem::path&) {
         std::filesystem::resize_file(copy, 2 * 1024 * 1024);
     }},
};

class ReplacedCopyTest : public ViewFilesTest, public testing::WithParamInterface<ReplacedCopy> {};

TEST_P(ReplacedCopyTest, IsLeftAsItIsAndNothingIsWrittenBack) {
    const std::filesystem::path elsewhere = start_->ScratchFolder() / "elsewhere.txt";
    std::filesystem::path copy;
    launcher_->whileRunning = [&] {
        copy = launcher_->starts.back().arguments.front();
        GetParam().replace(copy, elsewhere);
    };
    ASSERT_EQ(View({letters_line::Aunt}, "answer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"The copy given to the program is no longer a plain file the diskette "
                                      "could hold. Nothing was written back to A:\\\\LETTERS\\\\AUNT.TXT. It is left "
                                      "as it is: " + copy.string() + ".\""))
        << transcript_;
    EXPECT_EQ(FilesOn(lettersImage_), lettersBefore_);
    std::error_code ignored;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(copy, ignored))) << "the copy's place was emptied";
    if (std::filesystem::exists(elsewhere)) {
        std::ifstream in(elsewhere);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "another file of the user's");
    }
    ExpectClean(lettersImage_);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplacedCopyTest, testing::ValuesIn(ReplacedCopies),
                         [](const testing::TestParamInfo<ReplacedCopy>& param) { return std::string(param.param.name); });

TEST_F(ViewFilesTest, ACacheFolderThatIsALinkIsRefusedAndItsTargetLeftAlone) {
    const std::filesystem::path target = start_->ScratchFolder() / "shared";
    std::filesystem::create_directories(target);
    std::filesystem::permissions(target, std::filesystem::perms(0755));
    std::filesystem::create_directories(start_->ScratchFolder() / "cache");
    std::filesystem::create_directory_symlink(target, start_->ScratchFolder() / "cache" / "diskwright");
    ASSERT_EQ(View({letters_line::Aunt}, "answer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"DW cannot make its private copies in " +
                                          (start_->ScratchFolder() / "cache" / "diskwright").string() +
                                          ": it must be a folder of yours, not a link.\""))
        << transcript_;
    EXPECT_TRUE(launcher_->starts.empty());
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all, std::filesystem::perms(0755));
    EXPECT_TRUE(std::filesystem::is_empty(target));
}

TEST_F(ViewFilesTest, AnEmptyEditorPathIsReported) {
    store::WorkingSettings().editorPath.clear();
    ASSERT_EQ(View({letters_line::Aunt}, "answer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "box caption=\"Error\" text=\"You never specified which EDITOR you wanted to "
                                      "use!\" icon=exclamation buttons=ok beep=1"))
        << transcript_;
    EXPECT_TRUE(launcher_->starts.empty());
}

TEST_F(ViewFilesTest, AProgramThatCannotStartEndsTheLoop) {
    launcher_->startable = false;
    ASSERT_EQ(View({letters_line::Aunt, letters_line::Bank}, "answer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Unable to load your EDITOR:  C:\\\\EDIT.EXE A:\\\\LETTERS\\\\AUNT.TXT\" "
                                      "icon=stop"))
        << transcript_;
    EXPECT_EQ(BoxTexts(transcript_).size(), 2u) << transcript_;  // the mount prompt and one failure
}

TEST_F(ViewFilesTest, AnEditorThatWorksOnlyInAMissingTerminalSaysSo) {
    launcher_->noTerminal = true;
    ASSERT_EQ(View({letters_line::Aunt}, "answer OK\n"), 0) << transcript_;
    EXPECT_TRUE(Contains(transcript_, "text=\"Unable to load your EDITOR:  C:\\\\EDIT.EXE A:\\\\LETTERS\\\\AUNT.TXT It "
                                      "works only in a terminal, and none was found: install one (xterm, for one) or "
                                      "name another editor under Options.\" icon=stop"))
        << transcript_;
}

TEST_F(ViewFilesTest, WithAssociationOnAFileOfNoKnownTypeOpensInTheEditor) {
    store::WorkingSettings().useAssociation = 1;
    ASSERT_TRUE(dw::test::MtoolsImage(lettersImage_).WriteFile("\\DATA.ZQX", "data", 738000000));
    letters_->Update("A");
    // DATA.ZQX comes first in the root.
    ASSERT_EQ(View({1}), 0) << transcript_;
    ASSERT_EQ(launcher_->starts.size(), 1u);
    EXPECT_TRUE(launcher_->starts[0].program.ends_with("EDIT.EXE")) << launcher_->starts[0].program;
    EXPECT_TRUE(launcher_->starts[0].arguments[0].ends_with("/DATA.ZQX"));
}

}  // namespace
}  // namespace diskview_test
