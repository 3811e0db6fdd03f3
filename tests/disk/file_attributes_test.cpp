// A Read scan that stops at files with chosen attributes (the Special File
// Notification dialog and each of its answers), clears chosen attributes on
// the floppy, and asks for a comment for every file.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "disk_fixture.h"

namespace disk_test {
namespace {

class FileAttributesTest : public DiskTest {
protected:
    // Four files with one attribute each and a plain one, in this order.
    std::string AttributeFloppy() {
        const std::string image = MakeFloppy("attributes.img", "ATTRIBUTES");
        dw::test::MtoolsImage tools(image);
        const std::pair<const char*, const char*> files[] = {
            {"\\HIDDEN.TXT", "-a +h"}, {"\\RDONLY.TXT", "-a +r"}, {"\\SYSTEM.TXT", "-a +s"},
            {"\\ARCHIVE.TXT", "+a"},   {"\\PLAIN.TXT", "-a"}};
        for (const auto& [path, attributes] : files) {
            EXPECT_TRUE(tools.WriteFile(path, std::string("content of ") + path)) << tools.LastError();
            EXPECT_TRUE(tools.SetAttributes(path, attributes)) << tools.LastError();
        }
        return image;
    }

    std::map<std::string, std::uint8_t> RecordedAttributes() const {
        std::map<std::string, std::uint8_t> recorded;
        for (const store::FileRecord& record : FileRecordsOnFile()) recorded[record.name] = record.attributes;
        return recorded;
    }
};

constexpr const char* NotifyOnEveryAttribute = R"(
    dialog NEWVOLDLG
    type 101 "Attributes"
    check 1530
    check 1540
    check 1550
    check 1552
    click 1
)";

TEST_F(FileAttributesTest, TheNotificationShowsTheFilesAttributesAsTheyAre) {
    const std::string image = AttributeFloppy();
    Insert(image);
    // Change without touching a box gives every file the attributes shown.
    std::string script = NotifyOnEveryAttribute;
    for (int file = 0; file < 4; ++file) script += "dialog NVDFILENOTIFICATIONDLG\nclick 115\n";
    std::string transcript;
    ASSERT_EQ(RunNewDisk(script, &transcript), 0) << transcript;
    dw::test::MtoolsImage tools(image);
    EXPECT_EQ(tools.Attributes("\\HIDDEN.TXT"), 0x02);
    EXPECT_EQ(tools.Attributes("\\RDONLY.TXT"), 0x01);
    EXPECT_EQ(tools.Attributes("\\SYSTEM.TXT"), 0x04);
    EXPECT_EQ(tools.Attributes("\\ARCHIVE.TXT"), 0x20);
    EXPECT_EQ(RecordedAttributes(), (std::map<std::string, std::uint8_t>{{"HIDDEN.TXT", 0x02},
                                                                         {"RDONLY.TXT", 0x01},
                                                                         {"SYSTEM.TXT", 0x04},
                                                                         {"ARCHIVE.TXT", 0x20},
                                                                         {"PLAIN.TXT", 0x00}}));
    ExpectSound(image);
}

TEST_F(FileAttributesTest, EachAnswerOfTheNotificationDoesWhatItSays) {
    const std::string image = AttributeFloppy();
    Insert(image);
    std::string transcript;
    ASSERT_EQ(RunNewDisk(std::string(NotifyOnEveryAttribute) + R"(
        dialog NVDFILENOTIFICATIONDLG
        click 1
        dialog NVDFILENOTIFICATIONDLG
        click 101
        dialog NVDFILENOTIFICATIONDLG
        click 102
        dialog NVDFILENOTIFICATIONDLG
        uncheck 1552
        check 1540
        check 1530
        click 115
    )", &transcript), 0) << transcript;
    EXPECT_EQ(transcript.find("box "), std::string::npos) << transcript;
    dw::test::MtoolsImage tools(image);
    // Ok records HIDDEN.TXT as it is; Bypass skips RDONLY.TXT; Erase deletes
    // SYSTEM.TXT; Change gives ARCHIVE.TXT read-only and hidden.
    EXPECT_EQ(RecordedAttributes(), (std::map<std::string, std::uint8_t>{
                                        {"HIDDEN.TXT", 0x02}, {"ARCHIVE.TXT", 0x03}, {"PLAIN.TXT", 0x00}}));
    EXPECT_EQ(tools.Attributes("\\HIDDEN.TXT"), 0x02);
    EXPECT_EQ(tools.Attributes("\\RDONLY.TXT"), 0x01);
    EXPECT_EQ(tools.Attributes("\\ARCHIVE.TXT"), 0x03);
    const auto root = tools.List("\\");
    ASSERT_TRUE(root);
    for (const auto& entry : root->entries) EXPECT_NE(entry.name, "SYSTEM.TXT");
    EXPECT_EQ(DiskRecordsOnFile().size(), 1u);
    EXPECT_EQ(BinDisks().size(), 1u);
    ExpectSound(image);
}

TEST_F(FileAttributesTest, CancelInTheNotificationCancelsTheScanAndTheRecordsItWrote) {
    Insert(AttributeFloppy());
    std::string transcript;
    ASSERT_EQ(RunNewDisk(std::string(NotifyOnEveryAttribute) + R"(
        dialog NVDFILENOTIFICATIONDLG
        click 1
        dialog NVDFILENOTIFICATIONDLG
        click 2
        answer OK
    )", &transcript), 0) << transcript;
    EXPECT_NE(transcript.find("box caption=\"Error\" text=\"This process has been canceled at your request.\" "
                              "icon=exclamation buttons=ok beep=1 owner=NEWVOLDLG -> OK\n"),
              std::string::npos)
        << transcript;
    EXPECT_TRUE(DiskRecordsOnFile().empty());
    EXPECT_TRUE(BinDisks().empty());
    // HIDDEN.TXT was recorded before the cancel; its record goes with the
    // disk that was not made, and its place is free for the next record.
    EXPECT_TRUE(FileRecordsOnFile().empty());
    const std::uint32_t filesLength = store::GetDataFile(store::DataFile::Files).Stream().Length();
    EXPECT_EQ(filesLength, store::FileRecord::Length);
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Again\"\nclick 1\n"), 0);
    EXPECT_EQ(FileRecordsOnFile().size(), 5u);
    EXPECT_EQ(store::GetDataFile(store::DataFile::Files).Stream().Length(), 5 * store::FileRecord::Length);
}

TEST_F(FileAttributesTest, TheDiskThatTakesACancelledDisksPlaceShowsNoneOfItsFiles) {
    // A deleted disk's place (and identifier) goes to the next new disk.
    store::VolRecord deleted;
    deleted.identifier = 1;
    deleted.position = 0;
    deleted.status = store::RecordStatus::Deleted;
    deleted.binId = BinId;
    deleted.name = "Gone";
    ASSERT_EQ(store::WriteRecord(store::GetDataFile(store::DataFile::Volume), deleted), store::StreamError::None);
    Insert(AttributeFloppy());
    std::string transcript;
    ASSERT_EQ(RunNewDisk(std::string(NotifyOnEveryAttribute) + R"(
        dialog NVDFILENOTIFICATIONDLG
        click 1
        dialog NVDFILENOTIFICATIONDLG
        click 2
        answer OK
    )", &transcript), 0) << transcript;
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Unscanned\"\ncheck 106\nclick 1\n", &transcript), 0)
        << transcript;
    const auto disks = DiskRecordsOnFile();
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].identifier, deleted.identifier);
    auto reread = disk::DiskNode::Load(disks[0]);
    EXPECT_FALSE(reread->LoadChildren());
    EXPECT_TRUE(reread->Files()->empty());
}

TEST_F(FileAttributesTest, ClearingDropsTheChosenAttributesOnTheFloppyAndInTheRecords) {
    struct Case {
        const char* box;
        std::map<std::string, std::uint8_t> expected;
    };
    const Case cases[] = {
        {"1535", {{"HIDDEN.TXT", 0x00}, {"RDONLY.TXT", 0x01}, {"SYSTEM.TXT", 0x04}, {"ARCHIVE.TXT", 0x20}}},
        {"1545", {{"HIDDEN.TXT", 0x02}, {"RDONLY.TXT", 0x00}, {"SYSTEM.TXT", 0x04}, {"ARCHIVE.TXT", 0x20}}},
        {"1553", {{"HIDDEN.TXT", 0x02}, {"RDONLY.TXT", 0x01}, {"SYSTEM.TXT", 0x00}, {"ARCHIVE.TXT", 0x20}}},
        {"1554", {{"HIDDEN.TXT", 0x02}, {"RDONLY.TXT", 0x01}, {"SYSTEM.TXT", 0x04}, {"ARCHIVE.TXT", 0x00}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        TearDown();
        SetUp();
        const std::string image = AttributeFloppy();
        Insert(image);
        ASSERT_EQ(RunNewDisk(std::string("dialog NEWVOLDLG\ntype 101 \"Clear\"\ncheck ") + c.box + "\nclick 1\n"), 0);
        std::map<std::string, std::uint8_t> expected = c.expected;
        expected["PLAIN.TXT"] = 0;
        EXPECT_EQ(RecordedAttributes(), expected);
        dw::test::MtoolsImage tools(image);
        for (const auto& [name, attributes] : expected) EXPECT_EQ(tools.Attributes("\\" + name), attributes) << name;
        ExpectSound(image);
    }
}

TEST_F(FileAttributesTest, AFileToBeReportedIsNotAlsoCleared) {
    const std::string image = MakeFloppy("both.img", "BOTH");
    dw::test::MtoolsImage tools(image);
    ASSERT_TRUE(tools.WriteFile("\\BOTH.TXT", "hidden and read-only"));
    ASSERT_TRUE(tools.SetAttributes("\\BOTH.TXT", "-a +h +r"));
    Insert(image);
    ASSERT_EQ(RunNewDisk(R"(
        dialog NEWVOLDLG
        type 101 "Both"
        check 1530
        check 1545
        click 1
        dialog NVDFILENOTIFICATIONDLG
        click 1
    )"), 0);
    EXPECT_EQ(tools.Attributes("\\BOTH.TXT"), 0x03);
    EXPECT_EQ(RecordedAttributes(), (std::map<std::string, std::uint8_t>{{"BOTH.TXT", 0x03}}));
}

TEST_F(FileAttributesTest, CommentsAreAskedForEveryFileAndOneCharacterCountsAsNone) {
    const std::string image = MakeFloppy("comments.img", "COMMENTS");
    dw::test::MtoolsImage tools(image);
    for (const char* name : {"\\ONE.TXT", "\\TWO.TXT", "\\THREE.TXT"}) ASSERT_TRUE(tools.WriteFile(name, name));
    Insert(image);
    std::string transcript;
    ASSERT_EQ(RunNewDisk(R"(
        dialog NEWVOLDLG
        type 101 "Comments"
        check 144
        click 1
        dialog NVDFILECOMMENTDLG
        type 110 "The first file"
        click 1
        dialog NVDFILECOMMENTDLG
        type 110 "x"
        click 1
        dialog NVDFILECOMMENTDLG
        type 110 "Never kept"
        click 2
    )", &transcript), 0) << transcript;
    std::map<std::string, std::string> comments;
    for (const store::FileRecord& record : FileRecordsOnFile()) comments[record.name] = record.comment;
    EXPECT_EQ(comments, (std::map<std::string, std::string>{
                            {"ONE.TXT", "The first file"}, {"TWO.TXT", ""}, {"THREE.TXT", ""}}));
}

}  // namespace
}  // namespace disk_test
