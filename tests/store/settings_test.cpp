// The settings record: its layout, first-run values, the default editor,
// working copies, and loading and saving DW.INI.

#include <gtest/gtest.h>

#include <array>

#include "expected_bytes.h"
#include "store/settings.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using store::SettingsRecord;

std::vector<std::uint8_t> Encoded(const SettingsRecord& record) {
    std::array<std::uint8_t, SettingsRecord::Length> bytes{};
    bytes.fill(0xEE);
    record.Encode(bytes);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The first-run record, field by field at the offsets of the settings table.
ExpectedBytes FirstRunBytes(const std::string& editor) {
    ExpectedBytes bytes(160);
    bytes.I32(0, -1).I32(4, -1).I32(8, -1).I32(12, -1).I32(16, -1)
        .U8(20, 0)                 // TicklerOn
        .U8(21, 0)                 // AutoBackup
        .U16(22, 106)              // MailAcross
        .U16(24, 116)              // MailLabelSize
        .U16(26, 0xFFFF)           // DiskLabelSize -1
        .U16(28, 106)              // DiskAcross
        .Raw(30, std::vector<std::uint8_t>(12, 0))
        .U16(42, 107)              // DiskLabelContents
        .U16(44, 0)                // DiskLabelNames
        .U8(46, 0)
        .Text(47, 13, "")          // FileMask
        .U16(60, 0xFFFF)           // MailFormat -1
        .U8(62, 0)                 // CountryLine
        .U8(63, 0)                 // KeepMailLabels
        .Text(64, 2, "")           // DefaultDrive
        .U16(66, 139)              // DefaultDiskSize
        .U16(68, 112).U16(70, 112).U16(72, 112).U16(74, 112)
        .U8(76, 0)                 // ClearDialogs
        .U16(77, 0)                // QueuedDiskSize
        .Text(79, 80, editor)      // EditorPath
        .U8(159, 1);               // UseAssociation
    return bytes;
}

class SettingsTest : public StoreTest {
protected:
    store::SettingsEnvironment EditorIs(std::string path) {
        store::SettingsEnvironment environment;
        environment.defaultTextEditor = [this, path] {
            ++editorQuestions_;
            return path;
        };
        return environment;
    }
    int editorQuestions_ = 0;
};

TEST_F(SettingsTest, FirstRunLayout) {
    ExpectedBytes expected = FirstRunBytes("C:\\WINDOWS\\NOTEPAD.EXE");
    ASSERT_TRUE(expected.Complete());
    SettingsRecord record = SettingsRecord::FirstRun("C:\\WINDOWS\\NOTEPAD.EXE");
    EXPECT_EQ(Encoded(record), expected.Bytes());
    EXPECT_EQ(SettingsRecord::Decode(expected.Bytes()), record);
}

TEST_F(SettingsTest, EveryFieldAtItsOffset) {
    SettingsRecord record;
    record.idCounters = {1, 2, 3, 4, 5};
    record.ticklerOn = 1;
    record.autoBackup = 1;
    record.mailAcross = 108;
    record.mailLabelSize = 121;
    record.diskLabelSize = 125;
    record.diskAcross = 107;
    record.reserved30[11] = 0x5A;
    record.diskLabelContents = 112;
    record.diskLabelNames = 64 + 8;
    record.reserved46 = 0x77;
    record.fileMask = "*.TXT";
    record.mailFormat = 113;
    record.countryLine = 1;
    record.keepMailLabels = 1;
    record.defaultDrive = "B";
    record.defaultDiskSize = 140;
    record.libColour = 113;
    record.boxColour = 114;
    record.binColour = 115;
    record.diskColour = 116;
    record.clearDialogs = 1;
    record.queuedDiskSize = 5;
    record.editorPath = "C:\\EDIT.EXE";
    record.useAssociation = 0;
    std::vector<std::uint8_t> reserved(12, 0);
    reserved[11] = 0x5A;
    ExpectedBytes expected(160);
    expected.I32(0, 1).I32(4, 2).I32(8, 3).I32(12, 4).I32(16, 5)
        .U8(20, 1).U8(21, 1).U16(22, 108).U16(24, 121).U16(26, 125).U16(28, 107)
        .Raw(30, reserved)
        .U16(42, 112).U16(44, 72).U8(46, 0x77).Text(47, 13, "*.TXT")
        .U16(60, 113).U8(62, 1).U8(63, 1).Text(64, 2, "B").U16(66, 140)
        .U16(68, 113).U16(70, 114).U16(72, 115).U16(74, 116)
        .U8(76, 1).U16(77, 5).Text(79, 80, "C:\\EDIT.EXE").U8(159, 0);
    ASSERT_TRUE(expected.Complete());
    EXPECT_EQ(Encoded(record), expected.Bytes());
    EXPECT_EQ(SettingsRecord::Decode(expected.Bytes()), record);
}

TEST_F(SettingsTest, FirstStartCreatesTheFileWithFirstRunValues) {
    store::LoadSettings(EditorIs("C:\\APPS\\GEDIT.EXE"));
    EXPECT_EQ(editorQuestions_, 1);
    EXPECT_EQ(ReadHostFile("DW.INI"), FirstRunBytes("C:\\APPS\\GEDIT.EXE").Bytes());
    EXPECT_EQ(store::StoredSettings(), SettingsRecord::FirstRun("C:\\APPS\\GEDIT.EXE"));
    EXPECT_EQ(store::WorkingSettings(), static_cast<const store::UserSettings&>(store::StoredSettings()));
}

TEST_F(SettingsTest, DefaultEditorIsEmptyWhenThereIsNoneOrItsPathIsTooLong) {
    store::LoadSettings(EditorIs(""));
    EXPECT_EQ(store::StoredSettings().editorPath, "");
    std::filesystem::remove(start_->HostPath("DW.INI"));

    std::string longest = "C:\\" + std::string(76, 'E');  // 79 characters
    store::LoadSettings(EditorIs(longest));
    EXPECT_EQ(store::StoredSettings().editorPath, longest);
    std::filesystem::remove(start_->HostPath("DW.INI"));

    store::LoadSettings(EditorIs(longest + "X"));
    EXPECT_EQ(store::StoredSettings().editorPath, "");
    std::filesystem::remove(start_->HostPath("DW.INI"));

    store::LoadSettings();
    EXPECT_EQ(store::StoredSettings().editorPath, "");
}

TEST_F(SettingsTest, SavedSettingsComeBackAtTheNextStart) {
    store::LoadSettings(EditorIs("C:\\EDIT.EXE"));
    store::StoredSettings().IdCounter(store::IdKind::Disk) = 17;
    store::StoredSettings().ticklerOn = 1;
    store::StoredSettings().fileMask = "*.DOC";
    store::WorkingSettings().clearDialogs = 1;  // not saved: lasts until the program ends
    ASSERT_TRUE(store::SaveSettings());

    store::StoredSettings() = SettingsRecord::FirstRun("");
    store::LoadSettings(EditorIs("C:\\OTHER.EXE"));
    EXPECT_EQ(editorQuestions_, 1) << "the editor is asked for only on a first run";
    EXPECT_EQ(store::StoredSettings().IdCounter(store::IdKind::Disk), 17);
    EXPECT_EQ(store::StoredSettings().editorPath, "C:\\EDIT.EXE");
    EXPECT_EQ(store::WorkingSettings().ticklerOn, 1);
    EXPECT_EQ(store::WorkingSettings().fileMask, "*.DOC");
    EXPECT_EQ(store::WorkingSettings().clearDialogs, 0);
}

TEST_F(SettingsTest, SavingRecreatesADeletedFile) {
    store::LoadSettings();
    std::filesystem::remove(start_->HostPath("DW.INI"));
    store::StoredSettings().IdCounter(store::IdKind::Library) = 3;
    ASSERT_TRUE(store::SaveSettings());
    EXPECT_EQ(ReadHostFile("DW.INI").size(), 160u);
    store::LoadSettings();
    EXPECT_EQ(store::StoredSettings().IdCounter(store::IdKind::Library), 3);
}

// What a crash in the middle of a save leaves: the new record whole under
// its temporary name, with or without the old DW.INI beside it.
TEST_F(SettingsTest, ASaveCutShortIsFinishedOrDroppedAtTheNextStart) {
    store::LoadSettings();
    store::StoredSettings().IdCounter(store::IdKind::Library) = 7;
    ASSERT_TRUE(store::SaveSettings());
    const std::vector<std::uint8_t> saved = ReadHostFile("DW.INI");
    for (const bool oldThere : {false, true}) {
        std::vector<std::uint8_t> newer = saved;
        newer[0] = 9;
        WriteHostFile("DWINI.$$$", newer);
        if (oldThere)
            WriteHostFile("DW.INI", saved);
        else
            std::filesystem::remove(start_->HostPath("DW.INI"));
        store::LoadSettings();
        EXPECT_EQ(store::StoredSettings().IdCounter(store::IdKind::Library), oldThere ? 7 : 9) << oldThere;
        EXPECT_FALSE(HostFileExists("DWINI.$$$")) << oldThere;
    }
}

TEST_F(SettingsTest, AutomaticBackupRunsWhenTheStoredFlagIsOn) {
    int backups = 0;
    store::SettingsEnvironment environment;
    environment.autoBackup = [&backups] { ++backups; };
    store::LoadSettings(environment);
    EXPECT_EQ(backups, 0);
    store::StoredSettings().autoBackup = 1;
    store::SaveSettings();
    store::LoadSettings(environment);
    EXPECT_EQ(backups, 1);
}

TEST_F(SettingsTest, AShortFileKeepsWhatItHoldsAndFirstRunValuesForTheRest) {
    std::vector<std::uint8_t> bytes = FirstRunBytes("").Bytes();
    bytes[0] = 7;  // last library identifier issued: 7
    bytes[1] = bytes[2] = bytes[3] = 0;
    bytes[20] = 1; // TicklerOn
    bytes.resize(21);
    WriteHostFile("DW.INI", bytes);
    store::LoadSettings(EditorIs("C:\\EDIT.EXE"));
    EXPECT_EQ(store::StoredSettings().IdCounter(store::IdKind::Library), 7);
    EXPECT_EQ(store::StoredSettings().ticklerOn, 1);
    EXPECT_EQ(store::StoredSettings().mailAcross, 106);
    EXPECT_EQ(store::StoredSettings().editorPath, "C:\\EDIT.EXE");
}

TEST_F(SettingsTest, ValuesNoDialogCouldSetGetTheirFirstRunValues) {
    std::vector<std::uint8_t> bytes(160, 0xFF);
    WriteHostFile("DW.INI", bytes);
    store::LoadSettings();
    const SettingsRecord& loaded = store::StoredSettings();
    SettingsRecord firstRun = SettingsRecord::FirstRun("");
    EXPECT_EQ(loaded.IdCounter(store::IdKind::Box), -1);
    EXPECT_EQ(loaded.ticklerOn, firstRun.ticklerOn);
    EXPECT_EQ(loaded.mailAcross, firstRun.mailAcross);
    EXPECT_EQ(loaded.mailLabelSize, firstRun.mailLabelSize);
    EXPECT_EQ(loaded.diskLabelSize, -1) << "-1 is a value of its own";
    EXPECT_EQ(loaded.mailFormat, -1);
    EXPECT_EQ(loaded.diskLabelNames, firstRun.diskLabelNames);
    EXPECT_EQ(loaded.defaultDrive, "");
    EXPECT_EQ(loaded.defaultDiskSize, 139);
    EXPECT_EQ(loaded.diskColour, 112);
    EXPECT_EQ(loaded.queuedDiskSize, 0);
    EXPECT_EQ(loaded.fileMask, "");
    EXPECT_EQ(loaded.editorPath, "");
    EXPECT_EQ(loaded.useAssociation, 1);
}

}  // namespace
}  // namespace store_test
