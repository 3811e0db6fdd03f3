// Where entries go when repositories are shown, expanded, collapsed,
// deleted and added, and how far the list scrolls.

#include "tree/children_list.h"
#include "tree/geometry.h"
#include "tree/lib_node.h"
#include "tree/library_collection.h"
#include "tree/repository_list.h"
#include "tree_fixture.h"

namespace tree_test {
namespace {

class LayoutTest : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        const auto alpha = catalogue_.AddLibrary("Alpha");
        catalogue_.AddLibrary("Beta");
        boxA1 = catalogue_.AddBox(alpha, "Box A1");
        catalogue_.AddBox(alpha, "Box A2");
        const auto bin1 = catalogue_.AddBin(boxA1, "Bin 1");
        catalogue_.AddBin(boxA1, "Bin 2");
        catalogue_.AddDisk(bin1, "Disk X");
        catalogue_.AddDisk(bin1, "Disk Y", 2, 5);
        OpenMainWindow();
    }

    store::BoxRecord boxA1;
};

TEST_F(LayoutTest, LibrariesAreLaidOutAtStartUpFromRowNine) {
    EXPECT_EQ(Layout(), "Alpha 10,9\nBeta 10,43\n");
    EXPECT_EQ(RectOf("Alpha"), (win::Rect{10, 9, 35, 34}));
    EXPECT_EQ(RectOf("Beta"), (win::Rect{10, 43, 35, 68}));
}

TEST_F(LayoutTest, ExpandingPutsTheChildrenARowApartAndMovesTheRestDownByTheirRows) {
    Node("Alpha").Expand(true, false);
    EXPECT_EQ(Layout(), "Alpha 10,9\n  Box A1 44,43\n  Box A2 44,77\nBeta 10,111\n");
    EXPECT_EQ(RectOf("Box A1"), (win::Rect{44, 43, 69, 68}));
    EXPECT_EQ(Node("Alpha").ShownCount(), 2);

    Node("Box A1").Expand(true, false);
    EXPECT_EQ(Layout(),
              "Alpha 10,9\n  Box A1 44,43\n    Bin 1 78,77\n    Bin 2 78,111\n  Box A2 44,145\nBeta 10,179\n");
    EXPECT_EQ(Node("Box A1").ShownCount(), 2);
    // The parent recounts every entry below it, at any depth.
    EXPECT_EQ(Node("Alpha").ShownCount(), 4);

    Node("Bin 1").Expand(true, false);
    EXPECT_EQ(Layout(),
              "Alpha 10,9\n  Box A1 44,43\n    Bin 1 78,77\n      Disk X 112,111\n      Disk Y 112,145\n"
              "    Bin 2 78,179\n  Box A2 44,213\nBeta 10,247\n");
}

TEST_F(LayoutTest, ExpandingWithoutShiftAllMovesTheRestByOneRowOnly) {
    Node("Alpha").Expand(false, false);
    EXPECT_EQ(RectOf("Beta").top, 43 + tree::RowPitch);
}

TEST_F(LayoutTest, CollapsingTakesTheDescendantsOutAndMovesTheRestBack) {
    Node("Alpha").Expand(true, false);
    Node("Box A1").Expand(true, false);
    Node("Bin 1").Expand(true, false);

    Node("Box A1").Collapse(false);
    EXPECT_EQ(Layout(), "Alpha 10,9\n  Box A1 44,43\n  Box A2 44,77\nBeta 10,111\n");
    EXPECT_EQ(Node("Box A1").ShownCount(), 0);
    EXPECT_EQ(Node("Alpha").ShownCount(), 2);
    // A bin's disks stay its children; their entries and file lists go.
    EXPECT_EQ(Node("Disk X").Entry(), nullptr);
    EXPECT_EQ(Node("Bin 1").Children()->Count(), 2u);

    Node("Box A1").Expand(true, false);
    Node("Alpha").Collapse(false);
    EXPECT_EQ(Layout(), "Alpha 10,9\nBeta 10,43\n");
    EXPECT_EQ(Node("Bin 1").Entry(), nullptr);
}

TEST_F(LayoutTest, CollapsingWithKeepOneLeavesARowForTheChildJustAdded) {
    Node("Alpha").Expand(true, false);
    Node("Alpha").Collapse(true);
    EXPECT_EQ(RectOf("Beta").top, 43 + tree::RowPitch);
}

TEST_F(LayoutTest, ExpandingAgainShowsTheSameNodesWithoutReadingTheFile) {
    Node("Alpha").Expand(true, false);
    Node("Box A1").Expand(true, false);
    tree::RepositoryNode* bin = &Node("Bin 1");
    Node("Box A1").Collapse(false);
    // A record added to the file meanwhile is not read: the list is not empty.
    catalogue_.AddBin(boxA1, "Bin 3");
    Node("Box A1").Expand(true, false);
    EXPECT_EQ(&Node("Bin 1"), bin);
    EXPECT_EQ(FindNode("Bin 3"), nullptr);
}

TEST_F(LayoutTest, DeletingAnEntryMovesTheEntriesBelowItUpByARow) {
    Node("Alpha").Expand(true, false);
    Node("Box A2").Entry()->selected = true;
    List().SetSelectedCount(1);
    List().DeleteSelected();
    EXPECT_EQ(Layout(), "Alpha 10,9\n  Box A1 44,43\nBeta 10,77\n");
    EXPECT_EQ(FindNode("Box A2"), nullptr);
}

TEST_F(LayoutTest, DeletingALibraryMovesTheLibrariesBelowItUp) {
    Node("Alpha").Entry()->selected = true;
    List().SetSelectedCount(1);
    List().DeleteSelected();
    EXPECT_EQ(Layout(), "Beta 10,9\n");
    EXPECT_EQ(Libraries().Count(), 1u);
}

TEST_F(LayoutTest, CollapseAllCollapsesEveryLibrary) {
    Node("Alpha").Expand(true, false);
    Node("Box A1").Expand(true, false);
    Node("Beta").Expand(true, true);
    List().CollapseAll();
    EXPECT_EQ(Layout(), "Alpha 10,9\nBeta 10,43\n");
}

TEST_F(LayoutTest, ANewLibraryIsLaidOutWithEveryOtherFromRowOne) {
    Node("Alpha").Expand(true, false);
    std::unique_ptr<tree::LibNode> first = tree::LibNode::Init("Aardvark", "", 1);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->WriteBack());
    ASSERT_TRUE(Libraries().InsertLibrary(std::move(first)));
    EXPECT_EQ(Layout(), "Aardvark 10,1\nAlpha 10,35\n  Box A1 44,69\n  Box A2 44,103\nBeta 10,137\n");
    EXPECT_EQ(RectOf("Aardvark"), (win::Rect{10, 1, 35, 25}));
    EXPECT_TRUE(Node("Alpha").Entry()->expanded);
    EXPECT_TRUE(Node("Alpha").Entry()->visible);
}

TEST_F(LayoutTest, ANewLibraryWithTheNameOfAnotherIsRefused) {
    std::unique_ptr<tree::LibNode> twin = tree::LibNode::Init("ALPHA", "", 0);
    ASSERT_TRUE(twin);
    EXPECT_FALSE(Libraries().InsertLibrary(std::move(twin)));
    EXPECT_EQ(Layout(), "Alpha 10,9\nBeta 10,43\n");
}

class ScrollRangeTest : public TreeTest {};

TEST_F(ScrollRangeTest, TheBarHidesWhileEveryEntryFitsAndShowsForOneMore) {
    OpenMainWindow();
    const int rowsThatFit = window_->ClientRect().Height() / tree::RowPitch;
    for (int k = 0; k < rowsThatFit; ++k) {
        std::unique_ptr<tree::LibNode> library = tree::LibNode::Init("Library " + std::to_string(100 + k), "", 0);
        ASSERT_TRUE(library);
        Libraries().InsertLibrary(std::move(library));
    }
    window_->SetScrollPos(0);
    PaintCalls();
    EXPECT_FALSE(window_->IsScrollBarShown());

    Libraries().InsertLibrary(tree::LibNode::Init("Library 999", "", 0));
    PaintCalls();
    EXPECT_TRUE(window_->IsScrollBarShown());
    EXPECT_EQ(window_->ScrollMin(), 0);
    EXPECT_EQ(window_->ScrollMax(), 1);
}

TEST(ScrollTargetTest, RequestsMoveThePositionAsTheTableSays) {
    using tree::RepositoryList;
    using R = win::ScrollRequest;
    struct Case {
        R request;
        int position, maximum, thumb, expected;
    } cases[] = {
        {R::LineUp, 3, 9, 0, 2},        {R::LineDown, 3, 9, 0, 4},  {R::PageUp, 5, 9, 0, 2},
        {R::PageUp, 1, 9, 0, 0},        {R::PageDown, 0, 1, 0, 1},  {R::PageDown, 2, 9, 0, 5},
        {R::PageDown, 8, 9, 0, 9},      {R::PageDown, 9, 9, 0, 9},  {R::ThumbPosition, 1, 9, 7, 7},
        {R::ThumbTrack, 1, 9, 4, 4},    {R::Top, 6, 9, 0, 0},       {R::Bottom, 2, 9, 0, 9},
        {R::EndScroll, 4, 9, 0, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RepositoryList::ScrollTarget(c.request, c.position, 0, c.maximum, c.thumb), c.expected)
            << "request " << int(c.request) << " from " << c.position;
}

}  // namespace
}  // namespace tree_test
