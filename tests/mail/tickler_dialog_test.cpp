// What the Define Tickler dialog shows for one reminder: the disk with its
// library, box and bin, the correspondent, the dates and the note.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/store_reporter.h"
#include "mail/tickler_dialog.h"
#include "mail_run.h"
#include "platform/win/script/script_session.h"
#include "resources/embedded_resources.h"
#include "store/cor_record.h"
#include "store/data_files.h"
#include "temporary_start_directory.h"

namespace mail {
namespace {

using namespace tickler_controls;

class ShownTickler : public TicklerDlg {
public:
    using TicklerDlg::TicklerDlg;
    std::map<win::ControlId, std::string> shown;

protected:
    void SetupWindow() override {
        TicklerDlg::SetupWindow();
        for (win::ControlId id : {Disk, Library, Box, Bin, Correspondent, Phone, MailedOn, TickleDate, Note})
            shown[id] = GetItemText(id, 100);
    }
};

class TicklerDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(resources::InstallEmbedded());
        start_ = std::make_unique<store_test::TemporaryStartDirectory>();
        store_test::TemporaryStartDirectory::ResetStore();
        app::InstallStoreReporter();
        for (const char* name : {"DWLIB.DAT", "DWBOX.DAT", "DWBIN.DAT", "DWVOL.DAT", "DWFILES.DAT"})
            std::filesystem::copy_file(std::string(DW_MAIL_CATALOGUE) + "/" + name, start_->HostPath(name));
        for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                     store::DataFile::Volume, store::DataFile::Files})
            store::OpenDataFile(file);
    }
    void TearDown() override {
        store::CloseDataFiles();
        start_.reset();
    }
    std::unique_ptr<store_test::TemporaryStartDirectory> start_;
};

store::TicklerRecord Reminder(std::int32_t diskPosition, std::int32_t correspondentPosition) {
    store::TicklerRecord tickler;
    tickler.diskPosition = diskPosition;
    tickler.correspondentPosition = correspondentPosition;
    tickler.mailingDate = {2027, 3, 1};
    tickler.tickleDate = {2027, 2, 29};
    tickler.note = "Back by spring";
    return tickler;
}

TEST_F(TicklerDialogTest, TheReminderShowsWhereTheDiskIsKeptAndWhoHasIt) {
    store::CorRecord john;
    john.firstName = "John";
    john.middleName = "Q";
    john.lastName = "Smith";
    john.areaCode = "217";
    john.telephone = "555-0100";
    const std::string bytes = mail_test::Bytes(store::CorRecord{}) + mail_test::Bytes(john);
    start_->WriteHostFile("DWCOR.DAT", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));

    struct Case {
        std::int32_t disk;
        std::int32_t correspondent;
        std::map<win::ControlId, std::string> shown;
        bool diskMissing;
    };
    const Case cases[] = {
        {258, 297,
         {{Disk, "Tetris"}, {Library, "Games"}, {Box, "Arcade"}, {Bin, "Puzzles"}, {Correspondent, "Smith,John Q"},
          {Phone, "217 555-0100"}, {MailedOn, "03/01/2027"}, {TickleDate, "02/29/2027"}, {Note, "Back by spring"}},
         false},
        // A disk and a correspondent the files do not hold: the places of a
        // disk not found say so, the correspondent's stays empty.
        {129 * 40, 297 * 9,
         {{Disk, "Unknown"}, {Library, "Unknown"}, {Box, "Unknown"}, {Bin, "Unknown"}, {Correspondent, ""},
          {Phone, ""}, {MailedOn, "03/01/2027"}, {TickleDate, "02/29/2027"}, {Note, "Back by spring"}},
         true},
    };
    for (const Case& c : cases) {
        store::TicklerRecord tickler = Reminder(c.disk, c.correspondent);
        ShownTickler dialog(nullptr, tickler);
        win::script::ScriptSession session(std::string(c.diskMissing ? "answer OK\n" : "") +
                                           "dialog TICKLERDLG\nclick 1\n");
        ASSERT_EQ(session.Run([&] { dialog.Execute(); }), 0) << session.Transcript();
        EXPECT_EQ(dialog.shown, c.shown) << c.disk;
        EXPECT_EQ(session.Transcript().find("Can't find the disk indicated.") != std::string::npos, c.diskMissing)
            << session.Transcript();
        EXPECT_EQ(store::StateOf(store::DataFile::Correspondent), store::FileState::Closed);
    }
}

}  // namespace
}  // namespace mail
