// What New, Edit, Send and Receive leave in DWCOR.DAT, DWTICKLE.DAT,
// DWVOL.DAT, DWMLAB.DAT and DW.INI, byte for byte, after scripted runs of
// the program.

#include <gtest/gtest.h>

#include "mail_run.h"
#include "store/cor_record.h"
#include "store/settings_record.h"
#include "store/tickler_record.h"

namespace mail_test {
namespace {

// Every field typed: the record New writes for it.
const char* const TypeEveryField =
    "command 194\ndialog NEWCORDLG\n"
    "type 117 \"Mr.\"\ntype 118 \"John\"\ntype 119 \"Q\"\ntype 120 \"Smith\"\ntype 121 \"PhD\"\n"
    "type 122 \"Acme Disks\"\ntype 123 \"217\"\ntype 124 \"555-0100\"\ntype 125 \"12\"\ntype 126 \"Main St\"\n"
    "type 127 \"4B\"\ntype 128 \"Springfield\"\ntype 131 \"USA\"\nselect 129 \"IL\"\ntype 130 \"62701\"\nclick 1\n";

store::CorRecord JohnSmith() {
    store::CorRecord john;
    john.salutation = "Mr.";
    john.firstName = "John";
    john.middleName = "Q";
    john.lastName = "Smith";
    john.title = "PhD";
    john.company = "Acme Disks";
    john.areaCode = "217";
    john.telephone = "555-0100";
    john.address = "12";
    john.street = "Main St";
    john.unit = "4B";
    john.city = "Springfield";
    john.country = "USA";
    john.state = "IL";
    john.zip = "62701";
    return john;
}

store::CorRecord Named(const std::string& first, const std::string& last, std::int32_t identifier,
                       std::int32_t position) {
    store::CorRecord record;
    record.firstName = first;
    record.lastName = last;
    record.identifier = identifier;
    record.position = position;
    return record;
}

std::string NewCorrespondent(const std::string& first, const std::string& last) {
    return "command 194\ndialog NEWCORDLG\ntype 118 \"" + first + "\"\ntype 120 \"" + last + "\"\nclick 1\n";
}

TEST(MailFilesTest, TheFirstCorrespondentIsWrittenAtIdentifierZeroAndPositionZero) {
    MailRoot root;
    ASSERT_EQ(root.Run(TypeEveryField).exitCode, 0);
    EXPECT_EQ(root.File("DWCOR.DAT"), Bytes(JohnSmith()));
}

TEST(MailFilesTest, ADeletedCorrespondentsIdentifierAndPlaceGoToTheNextNewOne) {
    MailRoot root;
    // Ann is the first line of the Select dialog (sorted by last name).
    ASSERT_EQ(root.Run(NewCorrespondent("John", "Smith") + NewCorrespondent("Ann", "Jones") +
                       "command 196\ndialog SELCORDLG\nselectindex 131 0\nclick 999\n")
                  .exitCode,
              0);
    store::CorRecord ann = Named("Ann", "Jones", 1, 297);
    ann.status = store::RecordStatus::Deleted;
    EXPECT_EQ(root.File("DWCOR.DAT"), Bytes(Named("John", "Smith", 0, 0)) + Bytes(ann));

    ASSERT_EQ(root.Run(NewCorrespondent("Bea", "Brown")).exitCode, 0);
    EXPECT_EQ(root.File("DWCOR.DAT"), Bytes(Named("John", "Smith", 0, 0)) + Bytes(Named("Bea", "Brown", 1, 297)));
}

TEST(MailFilesTest, EditRewritesOnlyWhenAFieldWasTouched) {
    MailRoot root;
    ASSERT_EQ(root.Run(NewCorrespondent("John", "Smith")).exitCode, 0);
    const std::string before = root.File("DWCOR.DAT");
    ASSERT_EQ(root.Run("command 196\ndialog SELCORDLG\nselectindex 131 0\nclick 1\ndialog EDITCORDLG\nclick 1\n")
                  .exitCode,
              0);
    EXPECT_EQ(root.File("DWCOR.DAT"), before);
    // Names may be emptied here: nothing is checked.
    ASSERT_EQ(root.Run("command 196\ndialog SELCORDLG\nselectindex 131 0\nclick 1\ndialog EDITCORDLG\n"
                       "type 118 \"\"\nselect 129 \"TX\"\nclick 1\n")
                  .exitCode,
              0);
    store::CorRecord edited = Named("", "Smith", 0, 0);
    edited.state = "TX";
    EXPECT_EQ(root.File("DWCOR.DAT"), Bytes(edited));
}

TEST(MailFilesTest, SendMarksTheDisksWritesTheirTicklersAndSavesALabelPerDisk) {
    MailRoot root;
    const std::string note(40, 'n');
    const auto run = root.Run(std::string(TypeEveryField) + ExpandArcade + SelectTetrisAndDoom1 +
                              "command 108\ndialog MAILERDEFINEDLG\nselect 131 \"Smith, John Q\"\n"
                              "type 168 \"01/15/2099\"\ntype 172 \"02/01/2099\"\ntype 173 \"" +
                              note + "\"\ncheck 176\nclick 1\nanswer YES\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;

    const store::VolRecord tetris = root.Disk("Tetris");
    const store::VolRecord doom = root.Disk("Doom 1");
    EXPECT_EQ(tetris.status, store::RecordStatus::Mailed);
    EXPECT_EQ(tetris.correspondentPosition, 0);
    EXPECT_EQ(tetris.ticklerPosition, 0);
    EXPECT_EQ(doom.status, store::RecordStatus::Mailed);
    EXPECT_EQ(doom.ticklerPosition, 64);

    store::TicklerRecord expected;
    expected.mailingDate = {2099, 1, 15};
    expected.tickleDate = {2099, 2, 1};
    expected.note = note;
    expected.diskPosition = tetris.position;
    std::string ticklers = Bytes(expected);
    expected.position = 64;
    expected.diskPosition = doom.position;
    ticklers += Bytes(expected);
    EXPECT_EQ(root.File("DWTICKLE.DAT"), ticklers);

    EXPECT_EQ(root.File("DWMLAB.DAT"), Bytes(JohnSmith()) + Bytes(JohnSmith()));
    // The Yes to "activate it?" is saved.
    EXPECT_EQ(root.File("DW.INI").at(20), 1);
    EXPECT_NE(run.transcript.find("menu enable 7\nmenu enable 9\n"), std::string::npos) << run.transcript;
}

TEST(MailFilesTest, ANoteWithoutATickleDateOrANoToTheTicklerOptionRecordsNoTickler) {
    MailRoot root;
    ASSERT_EQ(root.Run(NewCorrespondent("John", "Smith") + ExpandArcade + "lclick 117 152\n" +
                       "command 108\ndialog MAILERDEFINEDLG\nselect 131 \"Smith, John \"\n"
                       "type 173 \"back soon\"\nclick 1\n")
                  .exitCode,
              0);
    EXPECT_EQ(root.Disk("Tetris").status, store::RecordStatus::Mailed);
    EXPECT_EQ(root.Disk("Tetris").ticklerPosition, -1);

    ASSERT_EQ(root.Run(std::string(ExpandArcade) + "lclick 117 220\ncommand 108\ndialog MAILERDEFINEDLG\n" +
                       "select 131 \"Smith, John \"\ntype 172 \"02/01/2099\"\nclick 1\nanswer NO\n")
                  .exitCode,
              0);
    EXPECT_EQ(root.Disk("Doom 1").status, store::RecordStatus::Mailed);
    EXPECT_EQ(root.Disk("Doom 1").ticklerPosition, -1);
    EXPECT_EQ(root.File("DWTICKLE.DAT"), "");
    EXPECT_EQ(root.File("DW.INI").at(20), 0);
}

TEST(MailFilesTest, ReceiveMakesTheDisksActiveAndDeletesTheirTicklersInPlace) {
    MailRoot root;
    ASSERT_EQ(root.Run(NewCorrespondent("John", "Smith") + ExpandArcade + SelectTetrisAndDoom1 +
                       "command 108\ndialog MAILERDEFINEDLG\nselect 131 \"Smith, John \"\n"
                       "type 172 \"02/01/2099\"\nclick 1\nanswer YES\n")
                  .exitCode,
              0);
    const std::string ticklers = root.File("DWTICKLE.DAT");
    ASSERT_EQ(ticklers.size(), 128u);

    // Sending a disk already out changes nothing: 910 under its name.
    const std::string before = root.File("DWVOL.DAT");
    const auto again = root.Run(std::string(ExpandArcade) + "lclick 117 152\ncommand 108\ndialog MAILERDEFINEDLG\n" +
                                "select 131 \"Smith, John \"\nclick 1\nanswer OK\n");
    ASSERT_EQ(again.exitCode, 0) << again.transcript;
    EXPECT_NE(again.transcript.find("box caption=\"Tetris\" text=\"The diskette you've selected is already mailed."),
              std::string::npos)
        << again.transcript;
    EXPECT_EQ(root.File("DWVOL.DAT"), before);

    const store::VolRecord mailed = root.Disk("Doom 1");
    ASSERT_EQ(root.Run(std::string(ExpandArcade) + SelectTetrisAndDoom1 + "command 195\n").exitCode, 0);
    store::VolRecord received = mailed;
    received.status = store::RecordStatus::Active;
    EXPECT_EQ(Bytes(root.Disk("Doom 1")), Bytes(received));
    EXPECT_EQ(root.Disk("Tetris").status, store::RecordStatus::Active);
    std::string deleted = ticklers;
    deleted[2] = deleted[64 + 2] = char(store::RecordStatus::Deleted);
    EXPECT_EQ(root.File("DWTICKLE.DAT"), deleted);
}

TEST(MailFilesTest, ADeletedCorrespondentKeepsThePlaceAMailedDiskNamesUntilTheDiskIsReceived) {
    MailRoot root;
    // No disk is out to begin with.
    std::string disks;
    for (store::VolRecord disk : Decoded<store::VolRecord>(root.File("DWVOL.DAT"))) {
        disk.status = store::RecordStatus::Active;
        disks += Bytes(disk);
    }
    root.Put("DWVOL.DAT", disks);
    const std::string deleteTheOnlyOne = "command 196\ndialog SELCORDLG\nselectindex 131 0\nclick 999\n";
    ASSERT_EQ(root.Run(NewCorrespondent("John", "Smith") + ExpandArcade + "lclick 117 152\n" +
                       "command 108\ndialog MAILERDEFINEDLG\nselect 131 \"Smith, John \"\n"
                       "type 172 \"02/01/2099\"\nclick 1\nanswer YES\n" + deleteTheOnlyOne +
                       NewCorrespondent("Zed", "Young"))
                  .exitCode,
              0);
    // Zed goes to the end: the disk and its reminder still name John.
    store::CorRecord john = Named("John", "Smith", 0, 0);
    john.status = store::RecordStatus::Deleted;
    EXPECT_EQ(root.File("DWCOR.DAT"), Bytes(john) + Bytes(Named("Zed", "Young", 1, 297)));
    EXPECT_EQ(root.Disk("Tetris").correspondentPosition, 0);

    // Once the disk is back the place is free again.
    ASSERT_EQ(root.Run(std::string(ExpandArcade) + "lclick 117 152\ncommand 195\n" + NewCorrespondent("Bea", "Brown"))
                  .exitCode,
              0);
    EXPECT_EQ(root.File("DWCOR.DAT"), Bytes(Named("Bea", "Brown", 0, 0)) + Bytes(Named("Zed", "Young", 1, 297)));
}

TEST(MailFilesTest, ATicklerOptionTurnedOnForTheRunOnlyStillAsksAndTheYesIsSavedAtOnce) {
    MailRoot root;
    // "Tickler?" on without "Save Options?": the stored option stays off.
    const auto run = root.Run(NewCorrespondent("John", "Smith") +
                              "command 10\ndialog DWUSERDEFAULTSDLG\ncheck 151\nclick 1\n" + ExpandArcade +
                              "lclick 117 152\ncommand 108\ndialog MAILERDEFINEDLG\nselect 131 \"Smith, John \"\n"
                              "type 172 \"02/01/2099\"\nclick 1\nanswer YES\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_NE(run.transcript.find("the tickler option is inactive. Do you want to activate it?"), std::string::npos)
        << run.transcript;
    EXPECT_EQ(root.File("DW.INI").at(20), 1);
    EXPECT_EQ(root.Disk("Tetris").ticklerPosition, 0);
}

TEST(MailFilesTest, NextWithClearDialogsKeepsCityStateZipAndCountryForTheNextOne) {
    MailRoot root;
    store::SettingsRecord settings = store::SettingsRecord::FirstRun("");
    settings.clearDialogs = 1;
    root.Put("DW.INI", Bytes(settings));
    ASSERT_EQ(root.Run("command 194\ndialog NEWCORDLG\ntype 117 \"Mr.\"\ntype 118 \"John\"\ntype 120 \"Smith\"\n"
                       "type 126 \"Main St\"\ntype 128 \"Springfield\"\nselect 129 \"IL\"\ntype 130 \"62701\"\n"
                       "type 131 \"USA\"\nclick 556\ndialog NEWCORDLG\ntype 118 \"Ann\"\ntype 120 \"Jones\"\nclick 1\n")
                  .exitCode,
              0);
    const auto written = Decoded<store::CorRecord>(root.File("DWCOR.DAT"));
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].salutation, "Mr.");
    store::CorRecord ann = Named("Ann", "Jones", 1, 297);
    ann.city = "Springfield";
    ann.state = "IL";
    ann.zip = "62701";
    ann.country = "USA";
    EXPECT_EQ(written[1], ann);
}

TEST(MailFilesTest, TheLabelSetUpChangesTheSavedSettingsOnlyWhenAskedTo) {
    MailRoot root;
    const std::string setUp = "command 5\ndialog MAILLABELSETUPDLG\ncheck 120\ncheck 113\ncheck 115\ncheck 102\n";
    ASSERT_EQ(root.Run(setUp + "click 1\n").exitCode, 0);
    store::SettingsRecord firstRun = store::SettingsRecord::FirstRun("");
    std::string ini = root.File("DW.INI");
    EXPECT_EQ(ini.substr(22, 4), Bytes(firstRun).substr(22, 4));
    EXPECT_EQ(ini.substr(60, 4), Bytes(firstRun).substr(60, 4));

    ASSERT_EQ(root.Run(setUp + "check 104\nclick 1\n").exitCode, 0);
    ini = root.File("DW.INI");
    store::SettingsRecord saved = firstRun;
    saved.mailLabelSize = 120;
    saved.mailAcross = 107;
    saved.mailFormat = 113;
    saved.countryLine = 1;
    saved.keepMailLabels = 1;
    EXPECT_EQ(ini, Bytes(saved));
}

TEST(MailFilesTest, TheCorrespondentListPrintsThroughPrintOptionsAndOkThenOnlyCloses) {
    MailRoot root;
    ASSERT_EQ(root.Run(NewCorrespondent("John", "Smith")).exitCode, 0);
    const auto run = root.Run("command 196\ndialog SELCORDLG\nselectindex 131 0\nclick 615\n"
                              "dialog PRINTOPTIONDLG\nclick 2\ndialog SELCORDLG\nclick 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_NE(run.transcript.find("dialog PRINTOPTIONDLG open modal"), std::string::npos) << run.transcript;
    EXPECT_EQ(run.transcript.find("EDITCORDLG"), std::string::npos) << run.transcript;
}

}  // namespace
}  // namespace mail_test
