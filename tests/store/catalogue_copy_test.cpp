// Copying the catalogue to its backup generation and back: the copies are
// exact, a generation is never mixed with another, and a copy cut short by a
// failure or a crash leaves the previous generation as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/dos/dos.h"
#include "platform/lz/lz.h"
#include "store/catalogue_copy.h"
#include "store/copy_journal.h"
#include "store/data_files.h"
#include "store/start_directory.h"
#include "store_fixture.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"

namespace store_test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class CatalogueCopyTest : public StoreTest {
protected:
    void Write(const Files& files) const {
        for (const auto& [name, content] : files) WriteHostFile(name, Bytes(content));
    }
    // Every file of the start directory with its content.
    Files Contents() const {
        Files files;
        for (const auto& entry : fs::directory_iterator(start_->HostFolder())) {
            const std::vector<std::uint8_t> bytes = ReadHostFile(entry.path().filename().string());
            files[entry.path().filename().string()] = std::string(bytes.begin(), bytes.end());
        }
        return files;
    }
    store::CopyOutcome Copy(store::CopyDirection direction) {
        store::CatalogueCopy copy(direction);
        EXPECT_TRUE(copy.Start());
        const store::CopyOutcome outcome = copy.CopyAll();
        copy.Finish();
        return outcome;
    }
};

// A live generation of today and a backup generation of an earlier day.
const Files Live = {{"DW.INI", "ini today"},          {"DWLIB.DAT", "lib today"},     {"DWBOX.DAT", "box today"},
                    {"DWBIN.DAT", "bin today"},       {"DWVOL.DAT", "vol today"},     {"DWFILES.DAT", "files today"},
                    {"DWFPOS.DAT", "fpos today"},     {"DWTICKLE.DAT", "tickle today"}, {"DWCOR.DAT", "cor today"},
                    {"DWMLAB.DAT", "mail labels"},    {"DWVLAB.DAT", "disk labels"}};
const Files Backup = {{"DWINI.BAK", "ini before"},   {"DWLIB.BAK", "lib before"},     {"DWBOX.BAK", "box before"},
                      {"DWBIN.BAK", "bin before"},   {"DWVOL.BAK", "vol before"},     {"DWFILES.BAK", "files before"},
                      {"DWFPOS.BAK", "fpos before"}, {"DWTICKLE.BAK", "tickle before"}, {"DWCOR.BAK", "cor before"}};

Files Merged(Files files, const Files& more) {
    for (const auto& [name, content] : more) files[name] = content;
    return files;
}

// The backup names with the live contents, or the live names with the backup contents.
Files Swapped(const Files& files, store::CopyDirection direction) {
    Files result;
    for (const store::CopiedFile& file : store::CopyList()) {
        const bool backup = direction == store::CopyDirection::Backup;
        const auto found = files.find(backup ? file.liveName : file.backupName);
        if (found != files.end()) result[backup ? file.backupName : file.liveName] = found->second;
    }
    return result;
}

TEST_F(CatalogueCopyTest, ABackupCopiesEveryFileOfTheListExactlyAndNothingElse) {
    Write(Live);
    ASSERT_TRUE(store::CopySourcesExist(store::CopyDirection::Backup));
    EXPECT_FALSE(store::CopySourcesExist(store::CopyDirection::Restore));
    EXPECT_TRUE(Copy(store::CopyDirection::Backup).Succeeded());
    EXPECT_EQ(Contents(), Merged(Live, Swapped(Live, store::CopyDirection::Backup)));
}

TEST_F(CatalogueCopyTest, ARestoreBringsBackTheExactBytesOfTheBackup) {
    Write(Merged(Live, Backup));
    EXPECT_TRUE(Copy(store::CopyDirection::Restore).Succeeded());
    Files expected = Merged(Backup, Swapped(Backup, store::CopyDirection::Restore));
    expected["DWMLAB.DAT"] = "mail labels";
    expected["DWVLAB.DAT"] = "disk labels";
    EXPECT_EQ(Contents(), expected);
}

// An optional file whose source is absent was not part of the generation
// being copied: its old counterpart goes with the generation it replaces.
TEST_F(CatalogueCopyTest, AnOptionalFileWithoutSourceTakesItsOldCounterpartAway) {
    struct Case {
        const char* name;
        store::CopyDirection direction;
        const char* absentSource;
        const char* removedDestination;
    };
    const Case cases[] = {
        {"backup without correspondents", store::CopyDirection::Backup, "DWCOR.DAT", "DWCOR.BAK"},
        {"backup without positions", store::CopyDirection::Backup, "DWFPOS.DAT", "DWFPOS.BAK"},
        {"restore without positions", store::CopyDirection::Restore, "DWFPOS.BAK", "DWFPOS.DAT"},
        {"restore without ticklers", store::CopyDirection::Restore, "DWTICKLE.BAK", "DWTICKLE.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(start_->HostFolder())) fs::remove(entry.path());
        Files before = Merged(Live, Backup);
        before.erase(c.absentSource);
        Write(before);
        EXPECT_TRUE(Copy(c.direction).Succeeded());
        const Files after = Contents();
        EXPECT_EQ(after.count(c.absentSource), 0u);
        EXPECT_EQ(after.count(c.removedDestination), 0u);
        EXPECT_EQ(after.size(), before.size() - 1);
    }
}

TEST_F(CatalogueCopyTest, WithoutCorrespondentsEightFilesAreBackedUp) {
    Files live = Live;
    live.erase("DWCOR.DAT");
    Write(live);
    EXPECT_TRUE(Copy(store::CopyDirection::Backup).Succeeded());
    EXPECT_EQ(Swapped(live, store::CopyDirection::Backup).size(), 8u);
    for (const auto& [name, content] : Swapped(live, store::CopyDirection::Backup))
        EXPECT_EQ(Contents().at(name), content) << name;
    EXPECT_FALSE(HostFileExists("DWCOR.BAK"));
}

TEST_F(CatalogueCopyTest, AMissingSourceFailsWithItsPathAndChangesNothing) {
    Files before = Merged(Live, Backup);
    before.erase("DWVOL.BAK");
    Write(before);
    const store::CopyOutcome outcome = Copy(store::CopyDirection::Restore);
    EXPECT_EQ(outcome.failure, store::CopyOutcome::Failure::CannotOpenSource);
    EXPECT_EQ(outcome.path, "C:\\DISKWRT\\DWVOL.BAK");
    EXPECT_EQ(Contents(), before) << "no live file restored, no temporary file left";
}

TEST_F(CatalogueCopyTest, AReadOnlyDestinationFailsBeforeAnythingIsReplaced) {
    const Files before = Merged(Live, Backup);
    Write(before);
    ASSERT_EQ(dos::SetAttributes("C:\\DISKWRT\\DWFILES.BAK", dos::attribute::ReadOnly), 0);
    const store::CopyOutcome outcome = Copy(store::CopyDirection::Backup);
    EXPECT_EQ(outcome.failure, store::CopyOutcome::Failure::CopyFailed);
    EXPECT_EQ(outcome.lzCode, lz::error::BadOutHandle);
    EXPECT_EQ(Contents(), before);
}

TEST_F(CatalogueCopyTest, WithoutMemoryForTheCopyNothingStarts) {
    lz::LZLimitMemory(0);
    store::CatalogueCopy copy(store::CopyDirection::Backup);
    EXPECT_FALSE(copy.Start());
    lz::LZLimitMemory(SIZE_MAX);
}

// The files that were open are open again after the copy; a closed
// DWTICKLE.DAT stays closed and is not made.
TEST_F(CatalogueCopyTest, TheFilesOpenBeforeAreOpenAfterAndNoOthers) {
    for (const char* name : {"DW.INI", "DWLIB.DAT", "DWBOX.DAT", "DWBIN.DAT", "DWVOL.DAT", "DWFILES.DAT"})
        WriteHostFile(name, {});
    for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                 store::DataFile::Volume, store::DataFile::Files})
        ASSERT_NE(store::OpenDataFile(file), store::FileState::Closed);
    EXPECT_TRUE(Copy(store::CopyDirection::Backup).Succeeded());
    for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                 store::DataFile::Volume, store::DataFile::Files})
        EXPECT_NE(store::StateOf(file), store::FileState::Closed) << store::DataFileName(file);
    EXPECT_EQ(store::StateOf(store::DataFile::Tickler), store::FileState::Closed);
    EXPECT_FALSE(HostFileExists("DWTICKLE.DAT"));
    EXPECT_TRUE(HostFileExists("DWFILES.BAK"));
}

// A journal names the whole new generation; the next start carries out what
// a crash left of it, and undoes a copy that never got so far.
TEST_F(CatalogueCopyTest, ACompleteJournalIsFinishedAndAnIncompleteOneUndone) {
    const Files before = Merged(Live, Backup);
    const std::vector<store::JournalStep> steps = {{store::JournalStep::Kind::Replace, "DWLIB.BAK"},
                                                   {store::JournalStep::Kind::Replace, "DWBOX.BAK"},
                                                   {store::JournalStep::Kind::Delete, "DWCOR.BAK"}};
    // A crash after the first rename: DWLIB.BAK is new already, DWBOX.BAK not yet.
    Write(before);
    Write({{"DWLIB.BAK", "lib new"}, {"DWBOX.BA$", "box new"}});
    ASSERT_EQ(store::WriteJournal(steps), 0);
    store::RecoverInterruptedCopy();
    Files expected = before;
    expected["DWLIB.BAK"] = "lib new";
    expected["DWBOX.BAK"] = "box new";
    expected.erase("DWCOR.BAK");
    EXPECT_EQ(Contents(), expected);

    // A crash while the journal was being written: its last line is missing.
    for (const auto& entry : fs::directory_iterator(start_->HostFolder())) fs::remove(entry.path());
    Write(before);
    Write({{"DWLIB.BA$", "lib new"}, {"DWCOPY.$$$", "DWCOPY\r\nR DWLIB.BAK\r\n"}});
    store::RecoverInterruptedCopy();
    EXPECT_EQ(Contents(), before);

    // A journal naming a file outside the copy list is not ours to carry out.
    Write({{"DWLIB.BA$", "lib new"}, {"DWCOPY.$$$", "DWCOPY\r\nD DWLINK.DLL\r\nEND\r\n"}});
    store::RecoverInterruptedCopy();
    EXPECT_EQ(Contents(), before);
}

// A rename that cannot be done (here a read-only file where a destination
// would step aside) undoes the renames made before it: the previous
// generation is whole, and no journal or temporary copy is left.
TEST_F(CatalogueCopyTest, ARenameThatFailsLeavesThePreviousGenerationWhole) {
    for (const store::CopyDirection direction : {store::CopyDirection::Backup, store::CopyDirection::Restore}) {
        for (const auto& entry : fs::directory_iterator(start_->HostFolder())) {
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
            fs::remove(entry.path());
        }
        const bool backup = direction == store::CopyDirection::Backup;
        const std::string blocker = backup ? "DWFILES.BA~" : "DWFILES.DA~";
        Files before = Merged(Live, Backup);
        before[blocker] = "in the way";
        Write(before);
        ASSERT_EQ(dos::SetAttributes("C:\\DISKWRT\\" + blocker, dos::attribute::ReadOnly), 0);
        const store::CopyOutcome outcome = Copy(direction);
        EXPECT_EQ(outcome.failure, store::CopyOutcome::Failure::CopyFailed) << backup;
        EXPECT_EQ(Contents(), before) << backup;
    }
}

// A journal that cannot be finished at the next start is undone there.
TEST_F(CatalogueCopyTest, AJournalThatCannotBeFinishedIsUndoneAtTheNextStart) {
    Files before = Merged(Live, Backup);
    before["DWBOX.BA~"] = "in the way";
    Write(before);
    ASSERT_EQ(dos::SetAttributes("C:\\DISKWRT\\DWBOX.BA~", dos::attribute::ReadOnly), 0);
    // A crash after the first step: DWLIB.BAK is new, its old copy aside.
    Write({{"DWLIB.BA~", "lib before"}, {"DWLIB.BAK", "lib new"}, {"DWBOX.BA$", "box new"}});
    ASSERT_EQ(store::WriteJournal({{store::JournalStep::Kind::Replace, "DWLIB.BAK"},
                                   {store::JournalStep::Kind::Replace, "DWBOX.BAK"}}),
              0);
    store::RecoverInterruptedCopy();
    EXPECT_EQ(Contents(), before);
}

TEST(TemporaryNames, EndTheExtensionWithADollarSign) {
    EXPECT_EQ(store::TemporaryNameOf("DWLIB.BAK"), "DWLIB.BA$");
    EXPECT_EQ(store::TemporaryNameOf("DW.INI"), "DW.IN$");
    EXPECT_EQ(store::TemporaryNameOf("DWFILES.DAT"), "DWFILES.DA$");
}

// The start directory on a floppy that fills up during the backup: the old
// backup generation stays whole and no temporary copy is left.
class FullDiskCopyTest : public CatalogueCopyTest {
protected:
    void SetUp() override {
        CatalogueCopyTest::SetUp();
        imagePath_ = (start_->ScratchFolder() / "small.img").string();
        std::string error;
        ASSERT_TRUE(dw::test::MakeFloppyImage(imagePath_, dw::test::FloppyFormatNamed("160K"), "SMALL", &error))
            << error;
        start_->LinkDrive('A', imagePath_);
        store::SetStartDirectory("A:\\");
    }
    std::string imagePath_;
};

TEST_F(FullDiskCopyTest, ABackupThatDoesNotFitKeepsThePreviousBackup) {
    dw::test::MtoolsImage image(imagePath_);
    for (const store::CopiedFile& file : store::CopyList()) {
        ASSERT_TRUE(image.WriteFile(std::string("\\") + file.liveName, std::string(10 * 1024, 'L')))
            << image.LastError();
        ASSERT_TRUE(image.WriteFile(std::string("\\") + file.backupName, std::string(1024, 'B')))
            << image.LastError();
    }
    store::CatalogueCopy copy(store::CopyDirection::Backup);
    ASSERT_TRUE(copy.Start());
    const store::CopyOutcome outcome = copy.CopyAll();
    copy.Finish();
    EXPECT_EQ(outcome.failure, store::CopyOutcome::Failure::CopyFailed);
    EXPECT_EQ(outcome.lzCode, lz::error::Write);

    for (const store::CopiedFile& file : store::CopyList()) {
        EXPECT_EQ(image.ReadFile(std::string("\\") + file.backupName), std::string(1024, 'B')) << file.backupName;
        EXPECT_FALSE(image.ReadFile("\\" + store::TemporaryNameOf(file.backupName))) << file.backupName;
    }
    dw::test::FsckReport report = dw::test::CheckImage(imagePath_);
    EXPECT_TRUE(report.clean) << report.text;
}

}  // namespace
}  // namespace store_test
