// Opening, creating and closing the catalogue files, with their FileState
// and the messages of a file that can be neither opened nor created.

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "record_bytes.h"
#include "store/cor_record.h"
#include "store/data_files.h"
#include "store/start_directory.h"
#include "store/store_messages.h"
#include "store_fixture.h"
#include "tests/support/test_name.h"

namespace store_test {
namespace {

using store::DataFile;
using store::FileState;

class DataFilesTest : public StoreTest {};

TEST_F(DataFilesTest, FirstStartCreatesTheCatalogueFilesEmpty) {
    for (DataFile file : {DataFile::Library, DataFile::Box, DataFile::Bin, DataFile::Volume, DataFile::Files}) {
        EXPECT_EQ(store::OpenDataFile(file), FileState::Empty) << store::DataFileName(file);
        EXPECT_TRUE(HostFileExists(store::DataFileName(file)));
        EXPECT_TRUE(ReadHostFile(store::DataFileName(file)).empty());
    }
    EXPECT_TRUE(reporter_.messages.empty());
}

TEST_F(DataFilesTest, AFileWithRecordsOpensWithRecords) {
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(0, 0, "Games")}));
    EXPECT_EQ(store::OpenDataFile(DataFile::Library), FileState::HasRecords);
    EXPECT_EQ(store::StateOf(DataFile::Library), FileState::HasRecords);
}

TEST_F(DataFilesTest, AnOpenFileIsLeftAsItIs) {
    ASSERT_EQ(store::OpenDataFile(DataFile::Library), FileState::Empty);
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(0, 0, "Games")}));
    EXPECT_EQ(store::OpenDataFile(DataFile::Library), FileState::Empty);
}

TEST_F(DataFilesTest, CorrespondentsFileOfDeletedRecordsOnlyCountsAsEmpty) {
    store::CorRecord deleted;
    deleted.status = store::RecordStatus::Deleted;
    store::CorRecord second = deleted;
    second.position = 297;
    WriteHostFile("DWCOR.DAT", FileOf(std::vector{deleted, second}));
    EXPECT_EQ(store::OpenDataFile(DataFile::Correspondent), FileState::Empty);
    EXPECT_EQ(store::GetDataFile(DataFile::Correspondent).Stream().Position(), 0u);
    EXPECT_TRUE(store::GetDataFile(DataFile::Correspondent).Stream().Good());

    store::CloseDataFile(DataFile::Correspondent);
    second.status = store::RecordStatus::Active;
    WriteHostFile("DWCOR.DAT", FileOf(std::vector{deleted, second}));
    EXPECT_EQ(store::OpenDataFile(DataFile::Correspondent), FileState::HasRecords);
}

struct OpenFailureCase {
    DataFile file;
    int message;
    int caption;
    store::MessageIcon icon;
    bool terminates;
};

using dw::test::TestNameOf;

void PrintTo(const OpenFailureCase& c, std::ostream* out) { *out << TestNameOf(DataFileName(c.file)); }

class OpenFailureTest : public DataFilesTest, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailureTest, ShowsTheFilesMessage) {
    const OpenFailureCase& expected = GetParam();
    store::SetStartDirectory("C:\\NOWHERE");  // no such directory: neither open nor create works
    EXPECT_EQ(store::OpenDataFile(expected.file), FileState::Closed);
    ASSERT_EQ(reporter_.messages.size(), 1u);
    const store::StoreMessage& box = reporter_.messages[0];
    EXPECT_EQ(box.textId, expected.message);
    EXPECT_EQ(box.captionId, expected.caption);
    EXPECT_EQ(box.icon, expected.icon);
    EXPECT_EQ(box.buttons, store::MessageButtons::Ok);
    EXPECT_TRUE(box.beep);
    EXPECT_EQ(box.appendedText, "");
    EXPECT_EQ(reporter_.terminations, expected.terminates ? 1 : 0);
    EXPECT_EQ(store::StateOf(expected.file), FileState::Closed);
}

using store::MessageIcon;
namespace message = store::message;
INSTANTIATE_TEST_SUITE_P(
    EveryFile, OpenFailureTest,
    ::testing::Values(
        OpenFailureCase{DataFile::Library, 30, message::CaptionTermination, MessageIcon::Stop, true},
        OpenFailureCase{DataFile::Box, 31, message::CaptionTermination, MessageIcon::Stop, true},
        OpenFailureCase{DataFile::Bin, 32, message::CaptionTermination, MessageIcon::Stop, true},
        OpenFailureCase{DataFile::Volume, 33, message::CaptionTermination, MessageIcon::Stop, true},
        OpenFailureCase{DataFile::Files, 34, message::CaptionTermination, MessageIcon::Stop, true},
        OpenFailureCase{DataFile::Correspondent, 35, message::CaptionWarning, MessageIcon::Exclamation, false},
        OpenFailureCase{DataFile::Tickler, 36, message::CaptionWarning, MessageIcon::Exclamation, false}));

TEST_F(DataFilesTest, ReadOnlyFileIsNeverCreatedOver) {
    std::vector<std::uint8_t> content = FileOf(std::vector{Library(0, 0, "Games")});
    WriteHostFile("DWLIB.DAT", content);
    ASSERT_EQ(dos::SetAttributes("C:\\DISKWRT\\DWLIB.DAT", dos::attribute::ReadOnly), 0);
    EXPECT_EQ(store::OpenDataFile(DataFile::Library), FileState::Closed);
    EXPECT_EQ(reporter_.messages.size(), 1u);
    EXPECT_EQ(reporter_.terminations, 1);
    EXPECT_EQ(ReadHostFile("DWLIB.DAT"), content);
}

TEST_F(DataFilesTest, CloseDataFilesClosesEveryOpenFile) {
    for (DataFile file : store::AllDataFiles) store::OpenDataFile(file);
    store::CloseDataFiles();
    for (DataFile file : store::AllDataFiles) {
        EXPECT_EQ(store::StateOf(file), FileState::Closed) << store::DataFileName(file);
        EXPECT_FALSE(store::GetDataFile(file).Stream().IsOpen());
    }
}

TEST_F(DataFilesTest, PathsFollowTheStartDirectoryWithOrWithoutItsBackslash) {
    store::SetStartDirectory("C:\\DISKWRT\\");
    EXPECT_EQ(store::StartDirectoryPath("DWLIB.DAT"), "C:\\DISKWRT\\DWLIB.DAT");
    store::SetStartDirectory("C:\\DISKWRT");
    EXPECT_EQ(store::StartDirectoryPath("DWLIB.DAT"), "C:\\DISKWRT\\DWLIB.DAT");
}

}  // namespace
}  // namespace store_test
