// Repository nodes: their records, the equal-name rules of their children
// lists, and the ancestor identifiers they pass down.

#include "disk/disk_node.h"
#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "store/record_reading.h"
#include "tree/bin_node.h"
#include "tree/box_node.h"
#include "tree/children_list.h"
#include "tree/lib_node.h"
#include "tree/library_collection.h"
#include "tree/repository_list.h"
#include "tree_fixture.h"

namespace tree_test {
namespace {

std::vector<std::string> ChildNames(const tree::RepositoryNode& node) {
    std::vector<std::string> names;
    if (!node.Children()) return names;
    for (std::size_t k = 0; k < node.Children()->Count(); ++k) names.push_back(node.Children()->At(k).Name());
    return names;
}

class NodeTest : public TreeTest {};

TEST_F(NodeTest, ChildrenReadFromTheFileKeepEqualNamesInNameOrder) {
    const auto library = catalogue_.AddLibrary("Games");
    catalogue_.AddBox(library, "zeta");
    catalogue_.AddBox(library, "Tools");
    catalogue_.AddBox(library, "TOOLS");
    catalogue_.AddBox(library, "alpha");
    OpenMainWindow();
    Node("Games").Expand(true, false);
    EXPECT_EQ(ChildNames(Node("Games")), (std::vector<std::string>{"alpha", "Tools", "TOOLS", "zeta"}));
    EXPECT_EQ(Layout(), "Games 10,9\n  alpha 44,43\n  Tools 44,77\n  TOOLS 44,111\n  zeta 44,145\n");
}

TEST_F(NodeTest, ANewRepositoryRefusesAChildWithANameItHoldsIgnoringCase) {
    OpenMainWindow();
    std::unique_ptr<tree::LibNode> library = tree::LibNode::Init("Fresh", "", 0);
    ASSERT_TRUE(library);
    ASSERT_EQ(library->Children()->EqualNameRule(), tree::EqualNames::Refused);
    for (const char* name : {"Disks", "DISKS", "Other"}) {
        std::unique_ptr<tree::BoxNode> box = tree::BoxNode::Init(name, "", 0);
        ASSERT_TRUE(box);
        box->SetOwnerId(store::Level::Library, library->Identifier());
        box->SetParent(library.get());
        // The record is written whether or not the list takes the node.
        EXPECT_TRUE(box->WriteBack());
        library->Children()->Insert(std::move(box));
    }
    EXPECT_EQ(ChildNames(*library), (std::vector<std::string>{"Disks", "Other"}));
    EXPECT_EQ(store::ReadAllRecords<store::BoxRecord>(store::GetDataFile(store::DataFile::Box)).size(), 3u);
}

TEST_F(NodeTest, ALibraryRecordIsALibraryWhateverItsLevelByteSays) {
    store::LibRecord record;
    record.level = 3;
    record.name = "Odd";
    std::unique_ptr<tree::LibNode> library = tree::LibNode::Load(record);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->Level(), store::Level::Library);
    EXPECT_EQ(library->ToRecord().level, 1);
    ASSERT_NE(library->Children(), nullptr);
    EXPECT_EQ(library->Children()->EqualNameRule(), tree::EqualNames::Admitted);
}

TEST_F(NodeTest, ADeletedRecordGivesNoNodeUnlessKeepDeletedIsSet) {
    store::BoxRecord box;
    box.status = store::RecordStatus::Deleted;
    EXPECT_FALSE(tree::BoxNode::Load(box));
    store::LibRecord library;
    library.status = store::RecordStatus::Deleted;
    EXPECT_FALSE(tree::LibNode::Load(library));
    store::SetKeepDeleted(true);
    EXPECT_TRUE(tree::BoxNode::Load(box));
    EXPECT_TRUE(tree::LibNode::Load(library));
    store::SetKeepDeleted(false);
}

TEST_F(NodeTest, NodesWriteTheirRecordsBackAsTheyReadThem) {
    store::BoxRecord box;
    box.identifier = 7;
    box.position = 93;
    box.name = "Arcade";
    box.comment = "old games";
    box.colour = 4;
    box.libraryId = 3;
    box.reserved1 = 0x1234;
    box.reserved2 = 0xBEEF;
    EXPECT_EQ(tree::BoxNode::Load(box)->ToRecord(), box);

    store::BinRecord bin;
    bin.identifier = 2;
    bin.name = "Shooters";
    bin.libraryId = 3;
    bin.boxId = 7;
    bin.spare = 5;
    EXPECT_EQ(tree::BinNode::Load(bin)->ToRecord(), bin);

    store::VolRecord disk;
    disk.identifier = 9;
    disk.status = store::RecordStatus::Mailed;
    disk.name = "Doom";
    disk.libraryId = 3;
    disk.boxId = 7;
    disk.binId = 2;
    disk.capacity = 1457664;
    disk.freeSpace = 12345;
    disk.sizeCode = 5;
    disk.label = "DOOM";
    disk.correspondentPosition = 297;
    disk.ticklerPosition = 64;
    disk.drive = "B";
    disk.scanned = 1;
    EXPECT_EQ(disk::DiskNode::Load(disk)->ToRecord(), disk);
}

// Store then Load at the stream's end gives the same record; a deleted one
// is passed over and gives no node; past the end the read fails.
template <class Node, class Record>
void ExpectStreamRoundTrip(store::DataFile file, Record record) {
    store::RecordStream& stream = store::GetDataFile(file).Stream();
    const std::uint32_t position = stream.Length();
    record.position = std::int32_t(position);
    std::unique_ptr<Node> stored = Node::Load(record);
    ASSERT_TRUE(stored);
    stream.Seek(position);
    ASSERT_TRUE(stored->Store(stream));
    stream.Seek(position);
    store::ReadResult result = store::ReadResult::Failed;
    std::unique_ptr<Node> loaded = Node::Load(stream, result);
    EXPECT_EQ(result, store::ReadResult::Record);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ToRecord(), record);

    loaded->SetStatus(store::RecordStatus::Deleted);
    stream.Seek(position);
    ASSERT_TRUE(loaded->Store(stream));
    stream.Seek(position);
    EXPECT_EQ(Node::Load(stream, result), nullptr);
    EXPECT_EQ(result, store::ReadResult::Discarded);
    EXPECT_EQ(Node::Load(stream, result), nullptr);
    EXPECT_EQ(result, store::ReadResult::Failed);
    stream.ClearError();
}

TEST_F(NodeTest, NodesStoreThemselvesInTheirStreamAndLoadFromIt) {
    store::LibRecord library;
    library.identifier = 4;
    library.name = "Games";
    library.comment = "all of them";
    library.colour = 1;
    ExpectStreamRoundTrip<tree::LibNode>(store::DataFile::Library, library);

    store::BoxRecord box;
    box.identifier = 7;
    box.name = "Arcade";
    box.libraryId = 4;
    box.reserved2 = 0xBEEF;
    ExpectStreamRoundTrip<tree::BoxNode>(store::DataFile::Box, box);

    store::BinRecord bin;
    bin.identifier = 2;
    bin.name = "Shooters";
    bin.libraryId = 4;
    bin.boxId = 7;
    bin.spare = 5;
    ExpectStreamRoundTrip<tree::BinNode>(store::DataFile::Bin, bin);
}

TEST_F(NodeTest, NamesAndCommentsAreCutToTheirFields) {
    std::unique_ptr<tree::LibNode> library = tree::LibNode::Init(std::string(30, 'N'), std::string(60, 'C'), 2);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->Name(), std::string(20, 'N'));
    EXPECT_EQ(library->Comment(), std::string(50, 'C'));
}

TEST_F(NodeTest, PropagatingCopiesTheAncestorsDownTheLoadedTree) {
    const auto library = catalogue_.AddLibrary("Games");
    const auto box = catalogue_.AddBox(library, "Arcade");
    const auto bin = catalogue_.AddBin(box, "Shooters");
    catalogue_.AddDisk(bin, "Doom");
    OpenMainWindow();
    Node("Games").Expand(true, false);
    Node("Arcade").Expand(true, false);
    Node("Shooters").Expand(true, false);

    tree::RepositoryNode& arcade = Node("Arcade");
    arcade.SetOwnerId(store::Level::Library, 42);
    arcade.PropagateIds();
    EXPECT_EQ(Node("Shooters").OwnerId(store::Level::Library), 42);
    EXPECT_EQ(Node("Shooters").OwnerId(store::Level::Box), box.identifier);
    EXPECT_EQ(Node("Doom").OwnerId(store::Level::Library), 42);
    EXPECT_EQ(Node("Doom").OwnerId(store::Level::Box), box.identifier);
    EXPECT_EQ(Node("Doom").OwnerId(store::Level::Bin), bin.identifier);
    // Only memory changes.
    EXPECT_EQ(store::ReadAllRecords<store::VolRecord>(store::GetDataFile(store::DataFile::Volume))[0].libraryId,
              library.identifier);
}

TEST_F(NodeTest, ABinLoadsItsDisksAndADiskItsFilesInPathOrder) {
    const auto library = catalogue_.AddLibrary("Games");
    const auto bin = catalogue_.AddBin(catalogue_.AddBox(library, "Arcade"), "Shooters");
    const auto doom = catalogue_.AddDisk(bin, "Doom");
    catalogue_.AddFile(doom, " :\\GAMES", "b.exe");
    catalogue_.AddFile(doom, " :\\", "Z.TXT");
    catalogue_.AddFile(doom, " :\\games", "A.EXE");
    OpenMainWindow();
    Node("Games").Expand(true, false);
    Node("Arcade").Expand(true, false);
    Node("Shooters").Expand(true, false);
    auto& disk = static_cast<disk::DiskNode&>(Node("Doom"));
    ASSERT_NE(disk.Files(), nullptr);
    EXPECT_TRUE(disk.Files()->empty());
    EXPECT_TRUE(disk.LoadChildren());
    std::vector<std::string> names;
    for (const store::FileRecord& file : *disk.Files()) names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Z.TXT", "A.EXE", "b.exe"}));
    // Collapsing the bin releases the files and keeps the disk.
    Node("Shooters").Collapse(false);
    EXPECT_EQ(&Node("Doom"), &disk);
    EXPECT_EQ(disk.Files(), nullptr);
}

TEST_F(NodeTest, EmptyRepositoriesSayWhatTheyLackAndStayCollapsed) {
    const auto library = catalogue_.AddLibrary("Games");
    const auto box = catalogue_.AddBox(library, "Arcade");
    catalogue_.AddBin(box, "Shooters");
    catalogue_.AddLibrary("Empty");
    const std::string transcript = RunScripted(
        "answer OK\nanswer OK\nanswer OK\n", [&] {
            OpenMainWindow();
            Node("Empty").Expand(true, false);
            Node("Empty").Expand(true, false);
            Node("Games").Expand(true, false);
            Node("Arcade").Expand(true, false);
            Node("Shooters").Expand(true, false);
            Node("Shooters").Expand(true, true);
        });
    const auto box_line = [](const std::string& text) {
        return "box caption=\"Notification\" text=\"" + text +
               "\" icon=exclamation buttons=ok beep=1 owner=main -> OK\n";
    };
    EXPECT_EQ(transcript, "cursor wait\ncursor arrow\n" + box_line("This library contains no boxes.") +
                              "cursor wait\ncursor arrow\n" + box_line("This library contains no boxes.") +
                              "cursor wait\ncursor arrow\ncursor wait\ncursor arrow\ncursor wait\ncursor arrow\n" +
                              box_line("This bin contains no disks.") + "cursor wait\ncursor arrow\n");
    EXPECT_FALSE(Node("Empty").Entry()->expanded);
    EXPECT_FALSE(Node("Shooters").Entry()->expanded);
}

}  // namespace
}  // namespace tree_test
