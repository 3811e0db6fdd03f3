// The search dialogs on the search catalogue: what each search lists and in
// which order, its messages, the resume position after a full list, View
// through the repository tree's own nodes, and damaged data files.

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "disk/disk_node.h"
#include "diskview/view_disk_dialog.h"
#include "platform/win/list_box.h"
#include "repodlg/view_repository_dialog.h"
#include "search/disk_search_dialogs.h"
#include "search/mailed_search_dialog.h"
#include "search/repository_reveal.h"
#include "search/repository_search_dialog.h"
#include "search_catalogue.h"
#include "search_fixture.h"
#include "store/data_files.h"
#include "store/file_record.h"
#include "store/record_reading.h"
#include "store/record_writing.h"
#include "store/repository_writing.h"
#include "store/vol_record.h"
#include "tree/list_entry.h"
#include "tree/repository_node.h"

namespace search_test {
namespace {

using Lines = std::vector<std::string>;

// A search dialog that keeps what its list showed after its set-up and after
// each Search, and can have a smaller list.
template <class Dialog>
class Watched : public Dialog {
public:
    explicit Watched(std::size_t maxLines = 0) : maxLines_(maxLines) {}

    struct Snapshot {
        Lines texts;
        std::vector<win::ItemData> data;
    };
    std::vector<Snapshot> snapshots;
    const Snapshot& Last() const { return snapshots.back(); }

protected:
    void SetupWindow() override {
        if (maxLines_ > 0) this->Found().SetMaxLines(maxLines_);
        Dialog::SetupWindow();
        Take();
    }
    void Command(win::CommandId id, win::Notification notification) override {
        Dialog::Command(id, notification);
        if (id == win::IdOk || id == search::control::DiskSearchButton) Take();
    }

private:
    void Take() {
        Snapshot snapshot;
        for (const auto& line : this->Found().Lines()) {
            snapshot.texts.push_back(line.text);
            snapshot.data.push_back(line.data);
        }
        snapshots.push_back(std::move(snapshot));
    }
    std::size_t maxLines_;
};

const std::string NothingFoundBox =
    "box caption=\"Notification\" text=\"Nothing matching your search criteria was found.\" icon=exclamation "
    "buttons=ok beep=1 owner=";

class SearchDialogTest : public SearchTest {
protected:
    // Runs the dialog under the script; returns what the list showed after
    // the last Search.
    template <class Dialog>
    Lines Search(const std::string& script, int* result = nullptr) {
        Lines lines;
        EXPECT_EQ(Run(script, [&](TestMainWindow&) {
                      Watched<Dialog> dialog;
                      const int ended = dialog.Execute();
                      if (result) *result = ended;
                      if (dialog.snapshots.size() >= 2) lines = dialog.snapshots.back().texts;
                  }),
                  0);
        return lines;
    }
};

// ---- repositories -----------------------------------------------------------

TEST_F(SearchDialogTest, NameSearchOverEveryLevelListsLibLinesAfterBinAndBox) {
    const Lines lines = Search<search::SrchByNameDlg>(
        "dialog SRCHBYNAMEDLG\ncheck 153\ncheck 154\ncheck 155\ncheck 157\ntype 159 \"LI\"\nclick 1\nclick 2\n");
    EXPECT_EQ(lines, (Lines{"Bin\tLinen Bin", "Box\tUtilities", "Lib\tLibrary One", "Lib\tUnlimited",
                            "Vol\tLinux Tools"}));
    EXPECT_TRUE(Boxes().empty());
}

struct RepositoryCase {
    const char* name;
    bool byComment;
    const char* checks;
    const char* typed;  // nullptr: never typed
    Lines lines;        // empty: nothing found
};

void PrintTo(const RepositoryCase& c, std::ostream* out) { *out << c.name; }

class RepositorySearchCases : public SearchDialogTest, public ::testing::WithParamInterface<RepositoryCase> {};

TEST_P(RepositorySearchCases, ListsWhatMatches) {
    const RepositoryCase& c = GetParam();
    std::string script = std::string("dialog ") + (c.byComment ? "SRCHBYCOMMENTDLG" : "SRCHBYNAMEDLG") + "\n" + c.checks;
    script += std::string("type 159 \"") + c.typed + "\"\n" + "click 1\n" + (c.lines.empty() ? "answer OK\n" : "");
    if (!c.lines.empty()) script += "click 2\n";
    int result = 0;
    const Lines lines = c.byComment ? Search<search::SrchByCommentDlg>(script, &result)
                                    : Search<search::SrchByNameDlg>(script, &result);
    EXPECT_EQ(lines, c.lines);
    if (c.lines.empty()) {
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].rfind(NothingFoundBox, 0), 0u) << Boxes()[0];
    } else {
        EXPECT_TRUE(Boxes().empty());
    }
    EXPECT_EQ(result, win::IdCancel);
}

const RepositoryCase RepositoryCases[] = {
    {"NoLevelChecked", false, "", "li", {}},
    {"TypedAndErased", false, "check 153\ntype 159 \"x\"\n", "", {}},
    {"BlanksAroundAreDropped", false, "check 153\ncheck 154\n", "  one  ", {"Lib\tLibrary One"}},
    {"TrailingBlankAfterALetterIsKept", false, "check 154\n", "spare ", {"Box\tSpare Box"}},
    {"TrailingBlankMustBeFollowed", false, "check 154\n", "box ", {}},
    {"DeletedNeverListed", false, "check 153\ncheck 154\ncheck 157\n", "l", {"Box\tUtilities", "Lib\tLibrary One",
      "Lib\tUnlimited", "Vol\tLetters", "Vol\tLinux Tools", "Vol\tLoaned"}},
    {"CommentOfTheCheckedLevelsOnly", true, "check 153\ncheck 154\n", "TOOLS", {"Box\tUtilities"}},
    {"DiskComment", true, "check 157\n", "kernel", {"Vol\tLinux Tools"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, RepositorySearchCases, ::testing::ValuesIn(RepositoryCases),
                         [](const ::testing::TestParamInfo<RepositoryCase>& c) { return std::string(c.param.name); });

TEST_F(SearchDialogTest, AFullListDropsTheLaterMatchesSilently) {
    // Libraries are read first, then boxes, then disks: the list of three
    // lines takes Library One, Unlimited and Utilities, in its order, and
    // drops the three disks without a message.
    Lines lines;
    ASSERT_EQ(Run("dialog SRCHBYNAMEDLG\ncheck 153\ncheck 154\ncheck 157\ntype 159 \"l\"\nclick 1\nclick 2\n",
                  [&](TestMainWindow&) {
                      Watched<search::SrchByNameDlg> dialog(3);
                      dialog.Execute();
                      lines = dialog.Last().texts;
                  }),
              0);
    EXPECT_EQ(lines, (Lines{"Box\tUtilities", "Lib\tLibrary One", "Lib\tUnlimited"}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SearchDialogTest, SearchWithTheTextNeverTypedAsksForItAndTheNextSearchRuns) {
    const Lines lines =
        Search<search::SrchByNameDlg>("dialog SRCHBYNAMEDLG\ncheck 153\nclick 1\nanswer OK\ntype 159 \"unl\"\nclick 1\nclick 2\n");
    EXPECT_EQ(lines, (Lines{"Lib\tUnlimited"}));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("text=\"You forgot to specify the search target.\""), std::string::npos);
}

TEST_F(SearchDialogTest, ViewOfThreeLinesOpensTheirViewsAndEndsTheSearch) {
    ASSERT_EQ(Run("dialog SRCHBYNAMEDLG\ncheck 153\ncheck 155\ncheck 157\ntype 159 \"li\"\nclick 1\n"
                  "selectindex 181 0\nselectindex 181 1\nselectindex 181 3\nclick 1948\n",
                  [&](TestMainWindow&) {
                      search::SrchByNameDlg dialog;
                      EXPECT_EQ(dialog.Execute(), win::IdCancel);
                      // Linen Bin, Library One and Linux Tools, each through the tree's node.
                      tree::ListEntry* bin = search::FindShownEntry(store::Level::Bin, 1);
                      tree::ListEntry* disk = search::FindShownEntry(store::Level::Disk, 0);
                      ASSERT_TRUE(bin && disk);
                      EXPECT_TRUE(diskview::IsViewDiskOpen(static_cast<disk::DiskNode&>(*disk->node)));
                  }),
              0);
    int views = 0;
    for (const std::string& line : transcript_)
        if (line.find("open modeless") != std::string::npos) ++views;
    EXPECT_EQ(views, 3);
}

TEST_F(SearchDialogTest, ViewWithNothingSelectedSaysSo) {
    Search<search::SrchByNameDlg>("dialog SRCHBYNAMEDLG\ncheck 153\ntype 159 \"li\"\nclick 1\nclick 1948\nanswer OK\nclick 2\n");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("text=\"You didn't select a list box element.\""), std::string::npos);
}

TEST_F(SearchDialogTest, MailedSearchListsTheDisksOutByMail) {
    Lines lines;
    ASSERT_EQ(Run("dialog SRCHFORMAILEDDLG\nclick 1\n", [&](TestMainWindow&) {
                  Watched<search::SrchForMailedDlg> dialog;
                  dialog.Execute();
                  lines = dialog.snapshots.front().texts;
              }),
              0);
    EXPECT_EQ(lines, (Lines{"Loaned"}));
}

TEST_F(SearchDialogTest, MailedSearchWithNoneMailedEndsBeforeTheDialogIsUsed) {
    auto disks = store::ReadAllRecords<store::VolRecord>(store::GetDataFile(store::DataFile::Volume));
    for (store::VolRecord& disk : disks) {
        if (disk.status != store::RecordStatus::Mailed) continue;
        disk.status = store::RecordStatus::Active;
        ASSERT_TRUE(store::WriteRepositoryRecord(disk));
    }
    int result = 0;
    ASSERT_EQ(Run("answer OK\n", [&](TestMainWindow&) {
                  search::SrchForMailedDlg dialog;
                  result = dialog.Execute();
              }),
              0);
    EXPECT_EQ(result, win::IdCancel);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind(NothingFoundBox, 0), 0u) << Boxes()[0];
}

// ---- disks ---------------------------------------------------------------------

enum class DiskSearch { Label, FileName, Space, Date };

struct DiskCase {
    const char* name;
    DiskSearch search;
    const char* script;  // after the dialog line, before Search is pressed
    Lines lines;         // empty: nothing found (881)
};

void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.name; }

class DiskSearchCases : public SearchDialogTest, public ::testing::WithParamInterface<DiskCase> {
protected:
    Lines SearchFor(const DiskCase& c) {
        const std::string end = c.lines.empty() ? "click 415\nanswer OK\n" : "click 415\nclick 2\n";
        switch (c.search) {
        case DiskSearch::Label: return Search<search::SrchVolByLabelDlg>("dialog SRCHVOLBYLABELDLG\n" + std::string(c.script) + end);
        case DiskSearch::FileName:
            return Search<search::SrchVolByFileNameDlg>("dialog SRCHVOLBYFILENAMEDLG\n" + std::string(c.script) + end);
        case DiskSearch::Space: return Search<search::SrchVolBySpaceDlg>("dialog SRCHVOLBYSPACEDLG\n" + std::string(c.script) + end);
        case DiskSearch::Date: return Search<search::SrchVolByDateDlg>("dialog SRCHVOLBYDATEDLG\n" + std::string(c.script) + end);
        }
        return {};
    }
};

TEST_P(DiskSearchCases, ListsWhatMatches) {
    const DiskCase& c = GetParam();
    EXPECT_EQ(SearchFor(c), c.lines);
    if (c.lines.empty()) {
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].rfind(NothingFoundBox, 0), 0u) << Boxes()[0];
    } else {
        EXPECT_TRUE(Boxes().empty());
    }
}

const Lines EveryDiskBySpace = {"0000512\tGames", "0000512\tLetters", "0004096\tLoaned", "1000000\tLinux Tools"};

const DiskCase DiskCases[] = {
    {"LabelPart", DiskSearch::Label, "type 159 \"tool\"\n", {"Linux Tools"}},
    {"LabelTypedAndErased", DiskSearch::Label, "type 159 \"x\"\ntype 159 \"\"\n", {}},
    {"LabelOfADeletedDisk", DiskSearch::Label, "type 159 \"lost\"\n", {}},
    {"FileNameOnTwoDisks", DiskSearch::FileName, "type 159 \"readme\"\n", {"README.TXT", "README.TXT"}},
    {"FileNameOfADeletedFile", DiskSearch::FileName, "type 159 \"oldnote\"\n", {}},
    {"SpaceZero", DiskSearch::Space, "type 159 \"0\"\n", EveryDiskBySpace},
    {"SpaceEmpty", DiskSearch::Space, "type 159 \"1\"\ntype 159 \"\"\n", EveryDiskBySpace},
    {"SpaceNotANumber", DiskSearch::Space, "type 159 \"1.44\"\n", EveryDiskBySpace},
    {"SpaceEqualIsEnough", DiskSearch::Space, "type 159 \"4096\"\n", {"0004096\tLoaned", "1000000\tLinux Tools"}},
    {"SpaceBeyondTheRange", DiskSearch::Space, "type 159 \"9999999999\"\n", {}},
    {"SameDate", DiskSearch::Date, "type 159 \"01/01/1993\"\n", {"README.TXT"}},
    {"AfterLeavesTheDayOut", DiskSearch::Date, "type 159 \"01/01/1993\"\ncheck 113\n", {"AUNT.TXT", "SETUP.EXE"}},
    {"Before", DiskSearch::Date, "type 159 \"01/01/1993\"\ncheck 114\n", {"DOOM.EXE", "README.TXT"}},
    {"LeapDayOfAnyYear", DiskSearch::Date, "type 159 \"02/29/1992\"\n", {"DOOM.EXE"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, DiskSearchCases, ::testing::ValuesIn(DiskCases),
                         [](const ::testing::TestParamInfo<DiskCase>& c) { return std::string(c.param.name); });

TEST_F(SearchDialogTest, SpaceWithALetterIsRefusedWithoutASearch) {
    const Lines lines = Search<search::SrchVolBySpaceDlg>("dialog SRCHVOLBYSPACEDLG\ntype 159 \"12a\"\nclick 415\nanswer OK\nclick 2\n");
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "box caption=\"Error\" text=\"This function requires only numeric values.\" icon=exclamation "
                          "buttons=ok beep=0 owner=SRCHVOLBYSPACEDLG -> OK");
}

TEST_F(SearchDialogTest, DateOfAFebruaryThirtiethIsRefusedAndRetryKeepsTheDialog) {
    int result = 0;
    const Lines lines = Search<search::SrchVolByDateDlg>(
        "dialog SRCHVOLBYDATEDLG\ntype 159 \"02/30/1993\"\nclick 415\nanswer RETRY\ntype 159 \"02/15/1993\"\nclick 415\nclick 2\n",
        &result);
    EXPECT_EQ(lines, (Lines{"SETUP.EXE"}));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("text=\"February has no more than 29 days.\""), std::string::npos);
}

TEST_F(SearchDialogTest, CancelOnADateMessageEndsTheSearch) {
    int result = 0;
    Search<search::SrchVolByDateDlg>("dialog SRCHVOLBYDATEDLG\ntype 159 \"13/01/1993\"\nclick 415\nanswer CANCEL\n", &result);
    EXPECT_EQ(result, win::IdCancel);
    ASSERT_EQ(Boxes().size(), 1u);
}

// Beside the list: the selected line's disk place and, for a file, where on
// the disk it lies, how big and how old it is. The lines stay bare.
template <class Dialog>
class DetailWatched : public Dialog {
public:
    Lines details;

protected:
    void Command(win::CommandId id, win::Notification notification) override {
        Dialog::Command(id, notification);
        if (id == search::control::Found && notification == win::Notification::SelectionChanged)
            details.push_back(this->GetItemText(search::control::LineDetail, 400));
    }
};

TEST_F(SearchDialogTest, TheSelectedLineShowsItsDiskPlaceAndItsFileBesideTheList) {
    const std::string tools = "Library One \xBB Utilities \xBB Disk Drawer \xBB Linux Tools";
    const std::string games = "Unlimited \xBB Spare Box \xBB Linen Bin \xBB Games";
    const std::string letters = "Library One \xBB Utilities \xBB Disk Drawer \xBB Letters";
    ASSERT_EQ(Run("dialog SRCHVOLBYFILENAMEDLG\ntype 159 \".exe\"\nclick 415\nselectindex 181 1\nselectindex 181 0\n"
                  "click 2\n",
                  [&](TestMainWindow&) {
                      DetailWatched<search::SrchVolByFileNameDlg> dialog;
                      dialog.Execute();
                      EXPECT_EQ(dialog.Found().GetText(0), "DOOM.EXE");
                      EXPECT_EQ(dialog.details,
                                (Lines{tools + "\nDirectory: \\BIN\nSize: 1,000 bytes\nDate: 1993/02/15 12:00:00",
                                       games + "\nDirectory: \\\nSize: 1,000 bytes\nDate: 1992/02/29 12:00:00"}));
                  }),
              0);
    ASSERT_EQ(Run("dialog SRCHVOLBYLABELDLG\ntype 159 \"lett\"\nclick 415\nselectindex 181 0\nclick 415\nclick 2\n",
                  [&](TestMainWindow&) {
                      DetailWatched<search::SrchVolByLabelDlg> dialog;
                      dialog.Execute();
                      EXPECT_EQ(dialog.details, (Lines{letters}));
                      // A new Search empties the list and the detail with it.
                      EXPECT_EQ(dialog.GetItemText(search::control::LineDetail, 400), "");
                  }),
              0);
}

// A file record changed behind the list (erased in View Disk, its place
// taken by another file) no longer speaks for the line: only the disk shows.
// The change is made as the line is selected.
template <class Dialog>
class RecordChangedAfterSearch : public DetailWatched<Dialog> {
public:
    explicit RecordChangedAfterSearch(std::function<void(store::FileRecord&)> change) : change_(std::move(change)) {}

protected:
    void Command(win::CommandId id, win::Notification notification) override {
        if (id == search::control::Found && notification == win::Notification::SelectionChanged) {
            store::RecordFile& files = store::GetDataFile(store::DataFile::Files);
            for (store::FileRecord record : store::ReadAllRecords<store::FileRecord>(files)) {
                if (record.name != "DOOM.EXE") continue;
                change_(record);
                ASSERT_EQ(store::WriteRecord(files, record), store::StreamError::None);
            }
        }
        DetailWatched<Dialog>::Command(id, notification);
    }

private:
    std::function<void(store::FileRecord&)> change_;
};

TEST_F(SearchDialogTest, TheDetailShowsTheLinesFileAsItsRecordNowIs) {
    const std::string games = "Unlimited \xBB Spare Box \xBB Linen Bin \xBB Games";
    struct Change {
        const char* what;
        std::function<void(store::FileRecord&)> change;
        std::string detail;
    };
    const std::vector<Change> changes = {
        {"erased", [](store::FileRecord& r) { r.status = store::RecordStatus::Deleted; }, games},
        {"reused by another file", [](store::FileRecord& r) { r.name = "OTHER.DAT", r.directory = " :\\NEW", r.size = 7; },
         games},
        {"reused on another disk", [](store::FileRecord& r) { r.diskId += 1000; }, games},
        // Not a change: a DOS name may hold "&", which a static would take
        // for a mnemonic mark.
        {"in a directory with an ampersand", [](store::FileRecord& r) { r.directory = " :\\R&D"; },
         games + "\nDirectory: \\R&&D\nSize: 1,000 bytes\nDate: 1992/02/29 12:00:00"},
    };
    store::RecordFile& files = store::GetDataFile(store::DataFile::Files);
    const std::vector<store::FileRecord> before = store::ReadAllRecords<store::FileRecord>(files);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        for (const store::FileRecord& record : before) ASSERT_EQ(store::WriteRecord(files, record), store::StreamError::None);
        ASSERT_EQ(Run("dialog SRCHVOLBYFILENAMEDLG\ntype 159 \"doom\"\nclick 415\nselectindex 181 0\nclick 2\n",
                      [&](TestMainWindow&) {
                          RecordChangedAfterSearch<search::SrchVolByFileNameDlg> dialog(c.change);
                          dialog.Execute();
                          EXPECT_EQ(dialog.details, (Lines{c.detail}));
                      }),
                  0);
    }
}

TEST_F(SearchDialogTest, TwoFilesOnOneDiskShowOneDiskRecord) {
    std::vector<win::ItemData> data;
    ASSERT_EQ(Run("dialog SRCHVOLBYFILENAMEDLG\ntype 159 \".txt\"\nclick 415\nclick 2\n", [&](TestMainWindow&) {
                  Watched<search::SrchVolByFileNameDlg> dialog;
                  dialog.Execute();
                  data = dialog.snapshots.back().data;
                  EXPECT_EQ(dialog.snapshots.back().texts,
                            (Lines{"AUNT.TXT", "README.TXT", "README.TXT"}));
              }),
              0);
    ASSERT_EQ(data.size(), 3u);
    // AUNT.TXT and the second README.TXT lie on Letters; the first README.TXT on Linux Tools.
    EXPECT_NE(data[0], 0);
    EXPECT_NE(data[1], data[0]);
    EXPECT_EQ(data[2], data[0]);
}

TEST_F(SearchDialogTest, AFullListStopsTheSearchAndTheNextReadsOnBehindTheRefusedRecord) {
    ASSERT_EQ(Run("dialog SRCHVOLBYFILENAMEDLG\ntype 159 \"e\"\nclick 415\nanswer OK\ntype 159 \"e\"\nclick 415\n"
                  "type 159 \"readme\"\nclick 415\nanswer OK\n",
                  [&](TestMainWindow&) {
                      Watched<search::SrchVolByFileNameDlg> dialog(2);
                      dialog.Execute();
                      // The file records in order: README.TXT, SETUP.EXE, the deleted
                      // OLDNOTE.TXT, README.TXT (refused), AUNT.TXT, DOOM.EXE.
                      const auto& s = dialog.snapshots;
                      ASSERT_EQ(s.size(), 4u);
                      EXPECT_EQ(s[1].texts, (Lines{"README.TXT", "SETUP.EXE"}));
                      EXPECT_EQ(s[2].texts, (Lines{"DOOM.EXE"}));
                      EXPECT_EQ(dialog.ResumePosition(), 4u * store::FileRecord::Length);
                  }),
              0);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("text=\"Low on memory! Interrupting the search here. Subsequent searchs will start from "
                            "this position.\""),
              std::string::npos);
    // The third Search starts behind the refused README.TXT too: nothing.
    EXPECT_EQ(boxes[1].rfind(NothingFoundBox, 0), 0u) << boxes[1];
}

TEST_F(SearchDialogTest, ViewOpensTheDiskThroughTheTreesNodeAndTheViewOutlivesTheSearch) {
    ASSERT_EQ(Run("dialog SRCHVOLBYLABELDLG\ntype 159 \"tool\"\nclick 415\nselectindex 181 0\nclick 1948\n"
                  "click 415\nclick 2\n",
                  [&](TestMainWindow&) {
                      Watched<search::SrchVolByLabelDlg> dialog;
                      dialog.Execute();
                      tree::ListEntry* entry = search::FindShownEntry(store::Level::Disk, 0);
                      ASSERT_TRUE(entry);
                      auto& disk = static_cast<disk::DiskNode&>(*entry->node);
                      EXPECT_TRUE(diskview::IsViewDiskOpen(disk));
                      // The line's record was another object, released with the dialog.
                      EXPECT_NE(dialog.snapshots[1].data[0], reinterpret_cast<win::ItemData>(&disk));
                      ASSERT_TRUE(search::FindShownEntry(store::Level::Bin, 0));
                      EXPECT_TRUE(search::FindShownEntry(store::Level::Bin, 0)->expanded);
                  }),
              0);
}

// ---- damaged files -------------------------------------------------------------

TEST_F(SearchDialogTest, DamagedFileRecordsEndTheSearchCleanlyAndNoFileChanges) {
    store::RecordFile& files = store::GetDataFile(store::DataFile::Files);
    // A file record naming a disk that does not exist, two on it, then a record cut short.
    store::FileRecord orphan;
    orphan.diskId = 77;
    orphan.name = "ORPHAN.TXT";
    orphan.position = std::int32_t(files.Stream().Length());
    ASSERT_EQ(store::WriteRecord(files, orphan), store::StreamError::None);
    orphan.name = "ORPHAN2.TXT";
    orphan.position = std::int32_t(files.Stream().Length());
    ASSERT_EQ(store::WriteRecord(files, orphan), store::StreamError::None);
    files.Stream().Flush();
    store::CloseDataFile(store::DataFile::Files);
    std::vector<std::uint8_t> bytes = start_->ReadHostFile("DWFILES.DAT");
    bytes.resize(bytes.size() + 100, 0x41);
    start_->WriteHostFile("DWFILES.DAT", bytes);
    ASSERT_NE(store::OpenDataFile(store::DataFile::Files), store::FileState::Closed);
    const auto before = DataFileBytes();

    std::vector<win::ItemData> data;
    ASSERT_EQ(Run("dialog SRCHVOLBYFILENAMEDLG\ntype 159 \"orphan\"\nclick 415\nanswer OK\nselectindex 181 0\nclick 1948\nclick 2\n",
                  [&](TestMainWindow&) {
                      Watched<search::SrchVolByFileNameDlg> dialog;
                      dialog.Execute();
                      data = dialog.snapshots[1].data;
                      EXPECT_EQ(dialog.snapshots[1].texts, (Lines{"ORPHAN.TXT", "ORPHAN2.TXT"}));
                  }),
              0);
    EXPECT_EQ(data, (std::vector<win::ItemData>{0, 0}));
    // Once for the missing disk, not once per file.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "box caption=\"Error\" text=\"Can't find the disk indicated.\" icon=exclamation buttons=ok "
                          "beep=0 owner=SRCHVOLBYFILENAMEDLG -> OK");
    EXPECT_EQ(DataFileBytes(), before);
}

TEST_F(SearchDialogTest, AWrongTypeCodeEndsThePassLikeTheEndOfTheFile) {
    store::CloseDataFile(store::DataFile::Volume);
    std::vector<std::uint8_t> bytes = start_->ReadHostFile("DWVOL.DAT");
    // The third disk record (Lost Disk) gets the file records' type id.
    bytes[2 * store::VolRecord::Length] = 2000 & 0xFF;
    bytes[2 * store::VolRecord::Length + 1] = 2000 >> 8;
    start_->WriteHostFile("DWVOL.DAT", bytes);
    ASSERT_NE(store::OpenDataFile(store::DataFile::Volume), store::FileState::Closed);
    const auto before = DataFileBytes();
    const Lines lines = Search<search::SrchVolBySpaceDlg>("dialog SRCHVOLBYSPACEDLG\ntype 159 \"0\"\nclick 415\nclick 2\n");
    EXPECT_EQ(lines, (Lines{"0000512\tLetters", "1000000\tLinux Tools"}));
    EXPECT_EQ(DataFileBytes(), before);
}

}  // namespace
}  // namespace search_test
