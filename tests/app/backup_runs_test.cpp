// Backup and restore run from the Repository menu and at start-up, in the
// real program: what the user sees and what the start directory holds after.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "program_run.h"
#include "record_bytes.h"
#include "store/lib_record.h"
#include "store/vol_record.h"
#include "store/settings_record.h"

namespace {

using app::testing::DirectoryNames;
using app::testing::FirstRunSettingsBytes;
using app::testing::RecordBytes;
using app::testing::HostFileExists;
using app::testing::ProgramRoot;
using app::testing::ReadHostFile;
using app::testing::WriteHostFile;

std::string Library(const std::string& name) {
    store::LibRecord library;
    library.identifier = 0;
    library.position = 0;
    library.name = name;
    return RecordBytes(library);
}

// First-run settings with the last library identifier issued and AutoBackup.
std::string Settings(std::uint8_t lastLibrary, bool autoBackup) {
    std::string bytes = FirstRunSettingsBytes();
    bytes[0] = char(lastLibrary);  // 0-3: the last library identifier issued
    bytes[1] = bytes[2] = bytes[3] = 0;
    bytes[21] = autoBackup ? 1 : 0;
    return bytes;
}

bool Contains(const std::string& transcript, const std::string& line) {
    return transcript.find(line + "\n") != std::string::npos;
}

const char* const LiveFiles[] = {"DW.INI", "DWLIB.DAT", "DWBOX.DAT", "DWBIN.DAT", "DWVOL.DAT", "DWFILES.DAT"};
const char* const BackupFiles[] = {"DWINI.BAK", "DWLIB.BAK", "DWBOX.BAK", "DWBIN.BAK", "DWVOL.BAK", "DWFILES.BAK"};

class BackupRuns : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return root_.StartDirectory() + "/" + name; }
    void Put(const std::string& name, const std::string& content) const { WriteHostFile(Path(name), content); }
    std::string Get(const std::string& name) const { return ReadHostFile(Path(name)); }

    ProgramRoot root_;
};

TEST_F(BackupRuns, ABackupFromTheMenuCopiesTheLiveFilesExactlyAndSaysSo) {
    Put("DW.INI", Settings(3, false));
    Put("DWLIB.DAT", Library("Games"));
    Put("DWFPOS.DAT", std::string("\x10\0\0\0", 4));
    const auto run = root_.Run("command 103\nanswer OK\n");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(Contains(run.transcript, "dialog STOPNGO open modeless")) << run.transcript;
    EXPECT_TRUE(Contains(run.transcript,
                         "box caption=\"Notification\" text=\"Diskwright's data files have been backed up.\" "
                         "icon=information buttons=ok beep=0 owner=main -> OK"))
        << run.transcript;
    EXPECT_TRUE(Contains(run.transcript, "dialog STOPNGO end 1")) << run.transcript;
    for (std::size_t i = 0; i < std::size(LiveFiles); ++i)
        EXPECT_EQ(Get(BackupFiles[i]), Get(LiveFiles[i])) << BackupFiles[i];
    EXPECT_EQ(Get("DWFPOS.BAK"), Get("DWFPOS.DAT"));
    EXPECT_FALSE(HostFileExists(Path("DWTICKLE.BAK")));
    EXPECT_FALSE(HostFileExists(Path("DWCOR.BAK")));
}

// The restored data files are the backup's; the settings in force when the
// restore ran are written at its shutdown, as at every end of the program.
TEST_F(BackupRuns, ARestoreBringsBackTheBackupAndEndsTheProgram) {
    Put("DWINI.BAK", Settings(1, false));
    Put("DWLIB.BAK", Library("Before"));
    for (const char* name : {"DWBOX.BAK", "DWBIN.BAK", "DWVOL.BAK", "DWFILES.BAK"}) Put(name, "");
    Put("DW.INI", Settings(9, false));
    Put("DWLIB.DAT", Library("After"));
    Put("DWFPOS.DAT", std::string("\x10\0\0\0", 4));
    const auto run = root_.Run("command 104\nanswer OK\ncommand 110\n");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(Contains(run.transcript,
                         "box caption=\"Notification\" text=\"Diskwright's files have been restored. DW will now "
                         "terminate. Restart DW to reset file pointers. \" icon=information buttons=ok beep=0 "
                         "owner=main -> OK"))
        << run.transcript;
    EXPECT_EQ(run.transcript.find("NEWLIBDLG"), std::string::npos) << "the program ended at the restore";
    EXPECT_EQ(Get("DWLIB.DAT"), Library("Before"));
    EXPECT_EQ(Get("DW.INI"), Settings(9, false));
    EXPECT_FALSE(HostFileExists(Path("DWFPOS.DAT"))) << "it did not exist when the backup was made";
}

TEST_F(BackupRuns, ARestoreWithoutBackupFilesChangesNothing) {
    Put("DW.INI", Settings(2, false));
    Put("DWLIB.DAT", Library("Games"));
    const auto names = DirectoryNames(root_.StartDirectory());
    const auto run = root_.Run("command 104\nanswer OK\nclose\n");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(Contains(run.transcript,
                         "box caption=\"Error\" text=\"Unable to find any backup files (*.BAK). \" icon=stop "
                         "buttons=ok beep=1 owner=main -> OK"))
        << run.transcript;
    EXPECT_EQ(run.transcript.find("STOPNGO"), std::string::npos) << run.transcript;
    EXPECT_EQ(Get("DWLIB.DAT"), Library("Games"));
    for (const std::string& name : DirectoryNames(root_.StartDirectory()))
        EXPECT_EQ(name.find(".BAK"), std::string::npos) << name;
}

// A backup file that cannot be opened ends the restore before any live file
// is replaced; the program goes on with the catalogue it had.
TEST_F(BackupRuns, ARestoreWithAMissingBackupKeepsTheLiveCatalogue) {
    Put("DWINI.BAK", Settings(1, false));
    Put("DWLIB.BAK", Library("Before"));
    for (const char* name : {"DWBOX.BAK", "DWBIN.BAK", "DWFILES.BAK"}) Put(name, "");
    Put("DW.INI", Settings(9, false));
    Put("DWLIB.DAT", Library("After"));
    const auto run = root_.Run("command 104\nanswer OK\nclose\n");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(Contains(run.transcript,
                         "box caption=\"Unable to Open File \" text=\"C:\\\\DISKWRT\\\\DWVOL.BAK\" icon=stop "
                         "buttons=ok beep=1 owner=main -> OK"))
        << run.transcript;
    EXPECT_TRUE(Contains(run.transcript, "dialog STOPNGO end 1")) << run.transcript;
    EXPECT_EQ(Get("DWLIB.DAT"), Library("After"));
    for (const std::string& name : DirectoryNames(root_.StartDirectory()))
        EXPECT_EQ(name.find('$'), std::string::npos) << name;
}

TEST_F(BackupRuns, TheAutomaticBackupShowsTheWaitBoxAndNoMessage) {
    Put("DW.INI", Settings(3, true));
    Put("DWLIB.DAT", Library("Games"));
    for (const char* name : {"DWBOX.DAT", "DWBIN.DAT", "DWVOL.DAT", "DWFILES.DAT"}) Put(name, "");
    const auto run = root_.Run("close\n");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(Contains(run.transcript, "dialog STOPNGO open modeless")) << run.transcript;
    EXPECT_TRUE(Contains(run.transcript, "dialog STOPNGO end 1")) << run.transcript;
    EXPECT_EQ(run.transcript.find("box "), std::string::npos) << run.transcript;
    EXPECT_EQ(Get("DWLIB.BAK"), Library("Games"));
    EXPECT_EQ(Get("DWINI.BAK"), Settings(3, true));
    EXPECT_FALSE(HostFileExists(Path("DWTICKLE.DAT"))) << "the backup opens no file that was closed";
}

TEST_F(BackupRuns, ADamagedFileSkipsTheAutomaticBackupAndTheLastGoodBackupStays) {
    Put("DW.INI", Settings(3, true));
    Put("DWLIB.DAT", Library("Games"));
    for (const char* name : {"DWBOX.DAT", "DWBIN.DAT", "DWFILES.DAT"}) Put(name, "");
    store::VolRecord disk;
    disk.name = "Tetris";
    const std::string sound = RecordBytes(disk);
    Put("DWVOL.DAT", sound);
    // The start backs the sound file up; then the file is damaged after its record.
    ASSERT_EQ(root_.Run("close\n").exitCode, 0);
    ASSERT_EQ(Get("DWVOL.BAK"), sound);
    Put("DWVOL.DAT", sound + "not a record at all");
    const auto run = root_.Run("answer OK\nanswer OK\nclose\n");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    const std::string skipped = "text=\"The automatic backup has been skipped: DWVOL.DAT was found damaged";
    EXPECT_NE(run.transcript.find(skipped), std::string::npos) << run.transcript;
    EXPECT_EQ(run.transcript.find("dialog STOPNGO"), std::string::npos) << run.transcript;
    EXPECT_EQ(Get("DWVOL.BAK"), sound);
    EXPECT_EQ(Get("DWVOL.BAD"), sound + "not a record at all");

    // The file now reads whole, but the backup still holds what its damaged
    // place held: the next starts skip the backup too, until one is made by hand.
    namespace fs = std::filesystem;
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(Path("DWVOL.BAK"), now - std::chrono::hours(1));
    fs::last_write_time(Path("DWVOL.BAD"), now - std::chrono::minutes(10));
    const auto again = root_.Run("answer OK\nclose\n");
    EXPECT_NE(again.transcript.find(skipped), std::string::npos) << again.transcript;
    EXPECT_EQ(Get("DWVOL.BAK"), sound);
    ASSERT_EQ(root_.Run("answer OK\ncommand 103\nanswer OK\nclose\n").exitCode, 0);
    const auto afterBackup = root_.Run("close\n");
    EXPECT_EQ(afterBackup.transcript.find("box "), std::string::npos) << afterBackup.transcript;
    EXPECT_TRUE(Contains(afterBackup.transcript, "dialog STOPNGO end 1")) << afterBackup.transcript;
}

// Every file put in place by a rename (a backup, a restore, the settings)
// is on the disk before its rename, and the folder's entries after it.
TEST_F(BackupRuns, EveryRenamedFileIsCommittedBeforeItsRenameAndTheFolderAfter) {
    struct Case {
        const char* what;
        std::string script;
        std::size_t renames;
    };
    const Case cases[] = {
        {"backup", "command 103\nanswer OK\nclose\n", 6 + 1},
        {"restore", "command 104\nanswer OK\n", 6 + 1},
        {"saved options", "command 10\ndialog DWUSERDEFAULTSDLG\ncheck 160\nclick 1\nclose\n", 2},
    };
    for (const Case& c : cases) {
        ProgramRoot root;
        WriteHostFile(root.StartDirectory() + "/DW.INI", Settings(3, false));
        WriteHostFile(root.StartDirectory() + "/DWLIB.DAT", Library("Games"));
        for (const char* name : {"DWBOX.DAT", "DWBIN.DAT", "DWVOL.DAT", "DWFILES.DAT"})
            WriteHostFile(root.StartDirectory() + "/" + name, "");
        for (const char* name : BackupFiles) WriteHostFile(root.StartDirectory() + "/" + name, "");
        WriteHostFile(root.StartDirectory() + "/DWLIB.BAK", Library("Old"));
        WriteHostFile(root.StartDirectory() + "/DWINI.BAK", Settings(3, false));
        std::set<std::string> committed;
        std::size_t renames = 0;
        bool directoryCommittedSinceRename = true;
        bool traced = false;
        const auto run = root.RunTraced(
            c.script,
            [&](const ProgramRoot::FileCall& call) {
                const std::string name = std::filesystem::path(call.path).filename().string();
                if (call.kind == ProgramRoot::FileCall::Kind::Commit) {
                    committed.insert(name);
                    if (name == "DISKWRT") directoryCommittedSinceRename = true;
                } else if (call.kind == ProgramRoot::FileCall::Kind::Rename && name.find('$') != std::string::npos) {
                    EXPECT_TRUE(committed.contains(name)) << c.what << ": " << name << " renamed uncommitted";
                    ++renames;
                    directoryCommittedSinceRename = false;
                }
                return false;
            },
            traced);
        if (!traced) GTEST_SKIP() << "no process can be traced here";
        EXPECT_EQ(run.exitCode, 0) << c.what << "\n" << run.transcript;
        EXPECT_GE(renames, c.renames) << c.what;
        EXPECT_TRUE(directoryCommittedSinceRename) << c.what;
    }
}

// What a kill in the middle of a restore leaves: the new generation complete
// under its temporary names with its journal, two files already renamed. The
// next start finishes the restore before it reads anything.
TEST_F(BackupRuns, TheNextStartFinishesARestoreCutShortAfterItsJournal) {
    Put("DW.INI", Settings(4, false));
    Put("DWLIB.DAT", Library("Before"));
    Put("DWBOX.DA$", "");
    Put("DWFPOS.DAT", std::string("\x10\0\0\0", 4));
    Put("DWCOPY.$$$", "DWCOPY\r\nR DW.INI\r\nR DWLIB.DAT\r\nR DWBOX.DAT\r\nD DWFPOS.DAT\r\nEND\r\n");
    const auto run = root_.Run("close\n");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Get("DWLIB.DAT"), Library("Before"));
    EXPECT_FALSE(HostFileExists(Path("DWFPOS.DAT")));
    for (const std::string& name : DirectoryNames(root_.StartDirectory()))
        EXPECT_EQ(name.find('$'), std::string::npos) << name;
}

TEST_F(BackupRuns, TheNextStartRemovesTheCopiesOfABackupCutShortBeforeItsJournal) {
    Put("DW.INI", Settings(4, false));
    Put("DWLIB.DAT", Library("Games"));
    Put("DWLIB.BAK", Library("Old"));
    Put("DWINI.BA$", Settings(4, false));
    Put("DWLIB.BA$", Library("Games"));
    const auto run = root_.Run("close\n");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Get("DWLIB.BAK"), Library("Old"));
    EXPECT_FALSE(HostFileExists(Path("DWINI.BA$")));
    EXPECT_FALSE(HostFileExists(Path("DWLIB.BA$")));
}

}  // namespace
