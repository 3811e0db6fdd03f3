// Deleting repositories: the records of everything below them marked deleted
// in every file, deepest level first, the mailed-disk question, and the freed
// records reused.

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>

#include "scenario_catalogue.h"
#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "store/record_reading.h"
#include "store/reporter.h"
#include "store/store_messages.h"
#include "store/tickler_record.h"
#include "tree/box_node.h"
#include "tree/children_list.h"
#include "tree/library_collection.h"
#include "tree/repository_list.h"
#include "tree_fixture.h"

namespace tree_test {
namespace {

// Name -> status of every record of a kind, deleted ones included.
template <class Record>
std::map<std::string, store::RecordStatus> Statuses(store::DataFile file) {
    store::SetKeepDeleted(true);
    std::map<std::string, store::RecordStatus> statuses;
    for (const Record& record : store::ReadAllRecords<Record>(store::GetDataFile(file)))
        statuses[record.name] = record.status;
    store::SetKeepDeleted(false);
    return statuses;
}

// File records are never yielded once deleted: the names still there.
std::vector<std::string> ActiveFiles() {
    std::vector<std::string> names;
    for (const store::FileRecord& record : store::ReadAllRecords<store::FileRecord>(store::GetDataFile(store::DataFile::Files)))
        names.push_back(record.name);
    return names;
}

constexpr auto Active = store::RecordStatus::Active;
constexpr auto Mailed = store::RecordStatus::Mailed;
constexpr auto Deleted = store::RecordStatus::Deleted;

// The order in which the catalogue files of the five levels are written,
// as the kernel reports the writes to the start directory's host folder
// (a file written several times in a row counts once).
class WriteOrder {
public:
    explicit WriteOrder(const std::filesystem::path& folder)
        : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (descriptor_ >= 0) inotify_add_watch(descriptor_, folder.c_str(), IN_MODIFY);
    }
    ~WriteOrder() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    WriteOrder(const WriteOrder&) = delete;
    WriteOrder& operator=(const WriteOrder&) = delete;

    bool Watching() const { return descriptor_ >= 0; }

    std::vector<std::string> Files() {
        static const std::vector<std::string> levelFiles = {"DWLIB.DAT", "DWBOX.DAT", "DWBIN.DAT", "DWVOL.DAT",
                                                            "DWFILES.DAT"};
        std::vector<std::string> order;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = read(descriptor_, buffer, sizeof buffer);
            if (length <= 0) break;
            for (ssize_t offset = 0; offset < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                offset += ssize_t(sizeof(inotify_event) + event->len);
                if (event->len == 0) continue;
                std::string name = event->name;
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return char(std::toupper(c)); });
                if (std::find(levelFiles.begin(), levelFiles.end(), name) == levelFiles.end()) continue;
                if (order.empty() || order.back() != name) order.push_back(name);
            }
        }
        return order;
    }

private:
    int descriptor_;
};

class DeletionTest : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        BuildScenarioCatalogue(catalogue_);
    }

    void Select(const std::string& name) {
        Node(name).Entry()->selected = true;
        List().SetSelectedCount(List().SelectedCount() + 1);
    }
};

TEST_F(DeletionTest, DeletingALibraryMarksEverythingBelowItDeletedInEveryFile) {
    OpenMainWindow();
    Select("Archive");
    List().DeleteSelected();

    using Map = std::map<std::string, store::RecordStatus>;
    EXPECT_EQ(Statuses<store::LibRecord>(store::DataFile::Library), (Map{{"Archive", Deleted}, {"Games", Active}}));
    EXPECT_EQ(Statuses<store::BoxRecord>(store::DataFile::Box),
              (Map{{"Letters", Deleted}, {"Arcade", Active}, {"Strategy", Active}}));
    EXPECT_EQ(Statuses<store::BinRecord>(store::DataFile::Bin),
              (Map{{"1993", Deleted}, {"Shooters", Active}, {"Puzzles", Active}, {"Wargames", Active}}));
    EXPECT_EQ(Statuses<store::VolRecord>(store::DataFile::Volume),
              (Map{{"January", Deleted}, {"Doom 1", Active}, {"Doom 2", Mailed}, {"Tetris", Active}, {"Panzer", Active}}));
    EXPECT_EQ(ActiveFiles(), (std::vector<std::string>{"DOOM.EXE", "DOOM1.WAD", "DOOM2.WAD", "TETRIS.COM"}));
    EXPECT_EQ(Layout(), "Games 10,9\n");
    EXPECT_EQ(FindNode("Archive"), nullptr);
}

struct DeletionOrder {
    std::vector<std::string> expanded;  // expanded first, to show the repository
    std::string deleted;
    std::vector<std::string> writes;
};

void PrintTo(const DeletionOrder& order, std::ostream* out) { *out << order.deleted; }

class DeletionOrderTest : public DeletionTest, public ::testing::WithParamInterface<DeletionOrder> {};

TEST_P(DeletionOrderTest, TheLevelsBelowAreDeletedDeepestFirstAndTheRepositoryItselfLast) {
    const DeletionOrder& order = GetParam();
    OpenMainWindow();
    for (const std::string& name : order.expanded) Node(name).Expand(true, false);
    Select(order.deleted);
    WriteOrder writes(start_->HostFolder());
    ASSERT_TRUE(writes.Watching());
    List().DeleteSelected();
    EXPECT_EQ(writes.Files(), order.writes);
    EXPECT_EQ(FindNode(order.deleted), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, DeletionOrderTest,
    ::testing::Values(
        DeletionOrder{{}, "Archive", {"DWFILES.DAT", "DWVOL.DAT", "DWBIN.DAT", "DWBOX.DAT", "DWLIB.DAT"}},
        DeletionOrder{{"Archive"}, "Letters", {"DWFILES.DAT", "DWVOL.DAT", "DWBIN.DAT", "DWBOX.DAT"}},
        DeletionOrder{{"Archive", "Letters"}, "1993", {"DWFILES.DAT", "DWVOL.DAT", "DWBIN.DAT"}},
        DeletionOrder{{"Archive", "Letters", "1993"}, "January", {"DWFILES.DAT", "DWVOL.DAT"}}),
    [](const ::testing::TestParamInfo<DeletionOrder>& level) { return "Level" + std::to_string(level.index + 1); });

TEST_F(DeletionTest, DeletingABinLeavesItsBoxAndTheOtherBins) {
    OpenMainWindow();
    Node("Games").Expand(true, false);
    Node("Arcade").Expand(true, false);
    Select("Puzzles");
    List().DeleteSelected();
    using Map = std::map<std::string, store::RecordStatus>;
    EXPECT_EQ(Statuses<store::BinRecord>(store::DataFile::Bin),
              (Map{{"1993", Active}, {"Shooters", Active}, {"Puzzles", Deleted}, {"Wargames", Active}}));
    EXPECT_EQ(Statuses<store::VolRecord>(store::DataFile::Volume)["Tetris"], Deleted);
    EXPECT_EQ(ActiveFiles(), (std::vector<std::string>{"DOOM.EXE", "DOOM1.WAD", "DOOM2.WAD", "LETTER.TXT"}));
    EXPECT_EQ(Layout(), "Archive 10,9\nGames 10,43\n  Arcade 44,77\n    Shooters 78,111\n  Strategy 44,145\n");
}

TEST_F(DeletionTest, AMailedDiskBelowAsksOnceAndNoChangesNothing) {
    // A second mailed disk below the same library: still one question.
    store::BinRecord shooters;
    for (const auto& bin : store::ReadAllRecords<store::BinRecord>(store::GetDataFile(store::DataFile::Bin)))
        if (bin.name == "Shooters") shooters = bin;
    catalogue_.AddDisk(shooters, "Quake", 0, 3, Mailed, catalogue_.AddTickler());

    const std::string question =
        "box caption=\"Warning!\" text=\"Mailed repository! Do you want to delete mailed repositories?\" "
        "icon=question buttons=yesno beep=1 owner=main -> ";
    const auto deleteGames = [&] {
        OpenMainWindow();
        Select("Games");
        List().DeleteSelected();
    };
    std::string transcript = RunScripted("answer NO\n", deleteGames);
    EXPECT_EQ(transcript, question + "NO\n");
    EXPECT_EQ(Statuses<store::LibRecord>(store::DataFile::Library)["Games"], Active);
    EXPECT_EQ(Statuses<store::VolRecord>(store::DataFile::Volume)["Doom 2"], Mailed);
    EXPECT_EQ(ActiveFiles().size(), 5u);
    EXPECT_NE(FindNode("Games"), nullptr);
    EXPECT_EQ(store::StateOf(store::DataFile::Tickler), store::FileState::Closed);

    tree::DestroyLibraryCollection();
    tree::DestroyRepositoryList();
    window_.reset();
    transcript = RunScripted("answer YES\n", deleteGames);
    EXPECT_EQ(transcript, question + "YES\ncursor wait\ncursor arrow\n");
    EXPECT_EQ(Statuses<store::LibRecord>(store::DataFile::Library)["Games"], Deleted);
    EXPECT_EQ(Statuses<store::VolRecord>(store::DataFile::Volume)["Doom 2"], Deleted);
    EXPECT_EQ(ActiveFiles(), (std::vector<std::string>{"LETTER.TXT"}));
    store::OpenDataFile(store::DataFile::Tickler);
    for (const auto& tickler : store::ReadAllRecords<store::TicklerRecord>(store::GetDataFile(store::DataFile::Tickler)))
        EXPECT_EQ(tickler.status, Deleted);
    store::CloseDataFile(store::DataFile::Tickler);
}

TEST_F(DeletionTest, AMailedDiskItselfAsksTheSameQuestion) {
    const std::string transcript = RunScripted("answer NO\n", [&] {
        OpenMainWindow();
        Node("Games").Expand(true, false);
        Node("Arcade").Expand(true, false);
        Node("Shooters").Expand(true, false);
        Select("Doom 2");
        List().DeleteSelected();
    });
    EXPECT_NE(transcript.find("Mailed repository!"), std::string::npos) << transcript;
    EXPECT_EQ(Statuses<store::VolRecord>(store::DataFile::Volume)["Doom 2"], Mailed);
    EXPECT_NE(FindNode("Doom 2"), nullptr);
}

// A reminder deleted at start-up leaves its disk mailed with the old tickler
// position, which a later mailing takes: deleting the first disk keeps the
// second disk's tickler, at the disk and at the bin above it.
TEST_F(DeletionTest, ADeletedDiskTakesOnlyItsOwnTickler) {
    store::BinRecord shooters;
    for (const auto& bin : store::ReadAllRecords<store::BinRecord>(store::GetDataFile(store::DataFile::Bin)))
        if (bin.name == "Shooters") shooters = bin;
    store::BinRecord puzzles;
    for (const auto& bin : store::ReadAllRecords<store::BinRecord>(store::GetDataFile(store::DataFile::Bin)))
        if (bin.name == "Puzzles") puzzles = bin;
    const std::int32_t tickler = catalogue_.AddTickler();
    catalogue_.AddDisk(shooters, "Quake", 0, 3, Mailed, tickler);
    catalogue_.AddDisk(puzzles, "Myst", 0, 3, Mailed, tickler);  // the place's later owner

    const auto ticklerStatus = [&] {
        store::OpenDataFile(store::DataFile::Tickler);
        const auto record = store::ReadRecordAt<store::TicklerRecord>(store::GetDataFile(store::DataFile::Tickler), tickler);
        store::CloseDataFile(store::DataFile::Tickler);
        return record ? record->status : Deleted;
    };
    RunScripted("answer YES\n", [&] {
        OpenMainWindow();
        Node("Games").Expand(true, false);
        Node("Arcade").Expand(true, false);
        Node("Shooters").Expand(true, false);
        Select("Quake");
        List().DeleteSelected();
    });
    EXPECT_EQ(Statuses<store::VolRecord>(store::DataFile::Volume)["Quake"], Deleted);
    EXPECT_EQ(ticklerStatus(), Active);

    RunScripted("answer YES\n", [&] {
        Select("Shooters");
        List().DeleteSelected();
    });
    EXPECT_EQ(Statuses<store::BinRecord>(store::DataFile::Bin)["Shooters"], Deleted);
    EXPECT_EQ(ticklerStatus(), Active);

    RunScripted("answer YES\n", [&] {
        Node("Arcade").Expand(true, false);
        Select("Puzzles");
        List().DeleteSelected();
    });
    EXPECT_EQ(ticklerStatus(), Deleted) << "Myst's own tickler goes with it";
}

TEST_F(DeletionTest, NothingSelectedIsReported) {
    const std::string transcript = RunScripted("answer OK\n", [&] {
        OpenMainWindow();
        List().DeleteSelected();
    });
    EXPECT_EQ(transcript,
              "box caption=\"Error\" text=\"There are no repositories selected for deletion.\" icon=exclamation "
              "buttons=ok beep=1 owner=main -> OK\n");
}

TEST_F(DeletionTest, ANewBoxTakesTheIdentifierAndPlaceOfTheDeletedOne) {
    OpenMainWindow();
    Node("Archive").Expand(true, false);
    const std::int32_t identifier = Node("Letters").Identifier();
    const std::int32_t position = Node("Letters").Position();
    const std::uint32_t length = store::GetDataFile(store::DataFile::Box).Stream().Length();
    Select("Letters");
    List().DeleteSelected();

    std::unique_ptr<tree::BoxNode> box = tree::BoxNode::Init("Papers", "", 0);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Identifier(), identifier);
    EXPECT_EQ(box->Position(), position);
    box->SetOwnerId(store::Level::Library, Node("Archive").Identifier());
    ASSERT_TRUE(box->WriteBack());
    EXPECT_EQ(store::GetDataFile(store::DataFile::Box).Stream().Length(), length);
    EXPECT_EQ(Statuses<store::BoxRecord>(store::DataFile::Box)["Papers"], Active);
}

TEST_F(DeletionTest, AViewDeletesItsOwnCopyAndTheTreesNodeOfTheRecordLeavesTheTree) {
    OpenMainWindow();
    Node("Archive").Expand(true, false);
    ASSERT_NE(Node("Letters").Entry(), nullptr);
    const std::size_t entriesBefore = List().EntryCount();
    // The view's own copy of the box, read from the file.
    store::BoxRecord record;
    for (const auto& box : store::ReadAllRecords<store::BoxRecord>(store::GetDataFile(store::DataFile::Box)))
        if (box.name == "Letters") record = box;
    std::unique_ptr<tree::BoxNode> copy = tree::BoxNode::Load(record);
    copy->SetParent(&Node("Archive"));
    EXPECT_EQ(copy->Delete(true), tree::DeleteOutcome::Deleted);
    EXPECT_EQ(Statuses<store::BoxRecord>(store::DataFile::Box)["Letters"], Deleted);
    EXPECT_EQ(Statuses<store::BinRecord>(store::DataFile::Bin)["1993"], Deleted);
    // The tree's node of the record, a copy of a deleted record now, has
    // left the tree with its entry; the caller's copy is its own.
    EXPECT_EQ(Node("Archive").Children()->Count(), 0u);
    EXPECT_FALSE(Node("Archive").Entry()->expanded);
    EXPECT_EQ(List().EntryCount(), entriesBefore - 1);
    EXPECT_EQ(copy->Name(), "Letters");
}

TEST_F(DeletionTest, AFailedRewriteOfTheDeletedRecordIsShownOnce) {
    struct CountingReporter final : store::Reporter {
        store::MessageAnswer ShowMessage(const store::StoreMessage& message) override {
            texts.push_back(message.textId);
            return store::MessageAnswer::Ok;
        }
        void Terminate() override {}
        std::vector<int> texts;
    } reporter;
    store::SetReporter(&reporter);
    OpenMainWindow();
    Node("Archive").Expand(true, false);
    // The box file cannot be written now: the rewrite of the box fails.
    store::CloseDataFile(store::DataFile::Box);
    Select("Letters");
    List().DeleteSelected();
    store::SetReporter(nullptr);
    EXPECT_EQ(reporter.texts, std::vector<int>{store::message::CannotUpdateBox});
    EXPECT_EQ(FindNode("Letters"), nullptr);
}

}  // namespace
}  // namespace tree_test
