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
