// The program started as a user starts it, scripted, in prepared start
// directories: what a start leaves on disk, and the starts it refuses.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <chrono>
#include <filesystem>

#include "program_run.h"
#include "record_bytes.h"
#include "store/lib_record.h"
#include "store/settings_record.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"

namespace {

using app::testing::DirectoryNames;
using app::testing::FirstRunSettingsBytes;
using app::testing::RecordBytes;
using app::testing::HostFileExists;
using app::testing::ProgramRoot;
using app::testing::ReadHostFile;
using app::testing::WriteHostFile;

// A library file holding one active library, so that no first-start dialog comes.
std::string OneLibrary() {
    store::LibRecord library;
    library.identifier = 0;
    library.position = 0;
    library.name = "Games";
    return RecordBytes(library);
}

const std::string Refused914 =
    "box caption=\"Error\" text=\"Unable to load Diskwright's Dynamic Link Library. Reinstall DWLINK.DLL and "
    "restart.\" icon=stop buttons=ok beep=1 owner=none -> OK\nexit 1\n";

TEST(StartUpRuns, AStartWithoutSettingsMakesThemWithTheFirstRunValues) {
    ProgramRoot root;
    WriteHostFile(root.StartDirectory() + "/DWLIB.DAT", OneLibrary());
    const auto run = root.Run("");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(ReadHostFile(root.StartDirectory() + "/DW.INI"), FirstRunSettingsBytes());
    EXPECT_EQ(DirectoryNames(root.StartDirectory()),
              (std::vector<std::string>{"DW.INI", "DWBIN.DAT", "DWBOX.DAT", "DWFILES.DAT", "DWH3.HLP", "DWLIB.DAT",
                                        "DWLINK.DLL", "DWMLAB.DAT", "DWVLAB.DAT", "DWVOL.DAT"}));
    for (const char* name : {"DWBOX.DAT", "DWBIN.DAT", "DWVOL.DAT", "DWFILES.DAT", "DWMLAB.DAT", "DWVLAB.DAT"})
        EXPECT_EQ(ReadHostFile(root.StartDirectory() + "/" + name), "") << name;
    EXPECT_EQ(ReadHostFile(root.StartDirectory() + "/DWLIB.DAT"), OneLibrary());
}

TEST(StartUpRuns, QuittingAlwaysWritesTheSettings) {
    ProgramRoot root;
    WriteHostFile(root.StartDirectory() + "/DWLIB.DAT", OneLibrary());
    std::string settings = FirstRunSettingsBytes();
    settings.replace(0, 4, std::string("\x07\0\0\0", 4));  // 0: the last library identifier issued, 7
    const std::string path = root.StartDirectory() + "/DW.INI";
    WriteHostFile(path, settings);
    // Stamped long ago, so that a write shows in its time.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    std::filesystem::last_write_time(path, longAgo);
    const auto run = root.Run("close\n");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(ReadHostFile(path), settings) << "no setting changed";
    EXPECT_GT(std::filesystem::last_write_time(path), longAgo) << "written at the end all the same";
}

// The desktop's end (logout, system stop, the terminal gone, Ctrl+C) ends
// the program on the screen as its Close does: the settings are written.
TEST(StartUpRuns, TheDesktopsEndStillWritesTheSettings) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ProgramRoot root;
        WriteHostFile(root.StartDirectory() + "/DWLIB.DAT", OneLibrary());
        const std::string path = root.StartDirectory() + "/DW.INI";
        WriteHostFile(path, FirstRunSettingsBytes());
        const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
        std::filesystem::last_write_time(path, longAgo);
        // The last data file the start makes: the program is up to its loop.
        const auto run = root.RunOnScreenAndSignal(signal, root.StartDirectory() + "/DWVLAB.DAT");
        EXPECT_EQ(run.signal, 0) << strsignal(signal) << run.standardError;
        EXPECT_EQ(run.exitCode, 0) << strsignal(signal) << run.standardError;
        EXPECT_GT(std::filesystem::last_write_time(path), longAgo) << strsignal(signal);
    }
}

TEST(StartUpRuns, ADataFileThatCannotBeMadeEndsThroughShutdown) {
    ProgramRoot root;
    std::filesystem::create_directory(root.StartDirectory() + "/DWVOL.DAT");
    const auto run = root.Run("answer OK\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.transcript.find("box caption=\"Termination!\" text=\"Unable to open or create DWVOL.DAT.\" "
                                  "icon=stop buttons=ok beep=1 owner=none -> OK\nexit 0\n"),
              std::string::npos)
        << run.transcript;
    EXPECT_EQ(ReadHostFile(root.StartDirectory() + "/DW.INI"), FirstRunSettingsBytes());
    EXPECT_FALSE(HostFileExists(root.StartDirectory() + "/DWFILES.DAT")) << "opened in order, stopped at DWVOL.DAT";
}

TEST(StartUpRuns, ASecondInstanceIsRefused) {
    ProgramRoot root;
    const int lock = open(root.LockFile().c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    const auto run = root.Run("answer OK\n");
    close(lock);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.transcript,
              "box caption=\"Error\" text=\"Only one instance of Diskwright can run at a time.\" icon=stop "
              "buttons=ok beep=1 owner=none -> OK\nexit 1\n");
    EXPECT_EQ(DirectoryNames(root.StartDirectory()), (std::vector<std::string>{"DWH3.HLP", "DWLINK.DLL"}));
}

TEST(StartUpRuns, ALockFileThatCannotBeMadeRefusesTheStart) {
    struct Case {
        const char* what;
        bool symbolicLink;
        const char* reason;
    };
    for (const Case& c : {Case{"a folder in its place", false, "Is a directory"},
                          Case{"a symbolic link", true, "Too many levels of symbolic links"}}) {
        ProgramRoot root;
        if (c.symbolicLink)
            std::filesystem::create_symlink(root.Path() + "/elsewhere.lock", root.LockFile());
        else
            std::filesystem::create_directory(root.LockFile());
        const auto run = root.Run("answer OK\n");
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_NE(run.transcript.find("text=\"Diskwright cannot make sure that no other copy of it is working on the "
                                      "catalogue, so it will not start: its lock file " +
                                      root.LockFile()),
                  std::string::npos)
            << run.transcript;
        EXPECT_NE(run.transcript.find(c.reason), std::string::npos) << run.transcript;
        EXPECT_EQ(DirectoryNames(root.StartDirectory()), (std::vector<std::string>{"DWH3.HLP", "DWLINK.DLL"}))
            << c.what;
    }
}

TEST(StartUpRuns, AFolderThatDosCannotNameIsRefusedNotTakenForTheRoot) {
    ProgramRoot root;
    // 75 characters as DOS names it: C:\ and seven folders of ten letters.
    std::string deep = root.StartDirectory();
    for (int level = 0; level < 7; ++level) deep += "/FOLDERNAME";
    std::filesystem::create_directories(deep);
    std::filesystem::copy_file(root.StartDirectory() + "/DWLINK.DLL", deep + "/DWLINK.DLL");
    // A hook library at the top of the drive would have been loaded from there.
    std::filesystem::copy_file(root.StartDirectory() + "/DWLINK.DLL", root.Path() + "/c/DWLINK.DLL");
    const auto run = root.Run("answer OK\n", deep);
    EXPECT_EQ(run.exitCode, 1) << run.transcript;
    EXPECT_NE(run.transcript.find("text=\"Diskwright cannot be started from this folder: DOS names a folder in at "
                                  "most 66 characters"),
              std::string::npos)
        << run.transcript;
    EXPECT_EQ(DirectoryNames(root.Path() + "/c"), (std::vector<std::string>{"DISKWRT", "DWLINK.DLL"}));
    EXPECT_EQ(DirectoryNames(deep), std::vector<std::string>{"DWLINK.DLL"});
}

TEST(StartUpRuns, AFirstStartThatCannotWriteItsSettingsSaysSo) {
    ProgramRoot root;
    WriteHostFile(root.StartDirectory() + "/DWLIB.DAT", OneLibrary());
    // Every file stops at 150 bytes: DW.INI cannot be written whole, and the
    // transcript ends soon after the message.
    const auto run = root.Run("answer OK\nclose\n", "", 150);
    EXPECT_NE(run.transcript.find("text=\"DW.INI could not be written in C:\\\\DISKWRT."), std::string::npos)
        << run.transcript;
    EXPECT_FALSE(HostFileExists(root.StartDirectory() + "/DWINI.$$$"));
    EXPECT_FALSE(HostFileExists(root.StartDirectory() + "/DW.INI")) << "no record cut short";
}

TEST(StartUpRuns, SavedOptionsReachTheSettingsFileAtOnce) {
    ProgramRoot root;
    WriteHostFile(root.StartDirectory() + "/DWLIB.DAT", OneLibrary());
    WriteHostFile(root.StartDirectory() + "/DW.INI", FirstRunSettingsBytes());
    // The run is killed after the OK: it never reaches its shutdown.
    std::string script = "command 10\ndialog DWUSERDEFAULTSDLG\ncheck 151\ncheck 160\nclick 1\n";
    for (int i = 0; i < 200; ++i) script += "command 10\ndialog DWUSERDEFAULTSDLG\nclick 2\n";
    const auto run = root.RunAndKill(script, "dialog DWUSERDEFAULTSDLG end 1");
    EXPECT_EQ(run.signal, SIGKILL) << run.transcript;
    const std::string settings = ReadHostFile(root.StartDirectory() + "/DW.INI");
    ASSERT_EQ(settings.size(), 160u);
    EXPECT_EQ(settings[20], 1) << "Tickler? saved";
    EXPECT_EQ(DirectoryNames(root.StartDirectory()),
              (std::vector<std::string>{"DW.INI", "DWBIN.DAT", "DWBOX.DAT", "DWFILES.DAT", "DWH3.HLP", "DWLIB.DAT",
                                        "DWLINK.DLL", "DWMLAB.DAT", "DWVLAB.DAT", "DWVOL.DAT"}));
}

TEST(StartUpRuns, AMissingOrBrokenHookLibraryIsRefused) {
    for (const bool broken : {false, true}) {
        ProgramRoot root;
        std::filesystem::remove(root.StartDirectory() + "/DWLINK.DLL");
        if (broken) WriteHostFile(root.StartDirectory() + "/DWLINK.DLL", "MZ not for this system");
        const auto run = root.Run("answer OK\n");
        EXPECT_EQ(run.exitCode, 1) << broken;
        EXPECT_EQ(run.transcript, Refused914) << broken;
        // The box names no folder: standard error tells where the program looked and what to do.
        EXPECT_NE(run.standardError.find("C:\\DISKWRT\\DWLINK.DLL (" + root.StartDirectory() + "/DWLINK.DLL)"),
                  std::string::npos)
            << run.standardError;
        EXPECT_NE(run.standardError.find(broken ? "not a shared library" : "no such file"), std::string::npos)
            << run.standardError;
        EXPECT_NE(run.standardError.find("scripts/prepare-start-dir.sh"), std::string::npos);
        EXPECT_FALSE(HostFileExists(root.StartDirectory() + "/DW.INI")) << "settings neither read nor written";
        EXPECT_FALSE(HostFileExists(root.StartDirectory() + "/DWLIB.DAT"));
    }
}

TEST(StartUpRuns, AStartFromAFloppyIsRefusedBeforeAnyFileIsTouched) {
    // Only floppy drives show the place the program starts from: it finds
    // itself on A:, whose disk carries DWLINK.DLL.
    ProgramRoot root;
    const std::string image = root.Path() + "/start.img";
    std::string error;
    ASSERT_TRUE(dw::test::MakeFloppyImage(image, dw::test::FloppyFormatNamed("1.44M"), "DISKWRT", &error)) << error;
    dw::test::MtoolsImage floppy(image);
    ASSERT_TRUE(floppy.CopyIn(root.StartDirectory() + "/DWLINK.DLL", "\\DWLINK.DLL")) << floppy.LastError();
    const std::string before = ReadHostFile(image);
    root.Link('c', "");
    root.Link('a', image);
    const auto run = root.Run("answer OK\n");
    EXPECT_EQ(run.exitCode, 1) << run.transcript;
    EXPECT_NE(run.transcript.find("box caption=\"Error\" text=\"Diskwright must be installed on your hard disk.\" "
                                  "icon=stop buttons=ok beep=1 owner=none -> OK\nexit 1\n"),
              std::string::npos)
        << run.transcript;
    EXPECT_EQ(ReadHostFile(image), before) << "nothing written to the floppy";
    EXPECT_EQ(DirectoryNames(root.Path() + "/tmp"), std::vector<std::string>{}) << "the private copy is gone";
    EXPECT_TRUE(dw::test::CheckImage(image).clean);
}

}  // namespace
