// What the list paints: the bitmaps, the names, the lines joining children
// to their parents and the inverted selection, at their coordinates.

#include "scenario_catalogue.h"
#include "tree/lib_node.h"
#include "tree/library_collection.h"
#include "tree/repository_list.h"
#include "tree_fixture.h"

namespace tree_test {
namespace {

class PaintTest : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        BuildScenarioCatalogue(catalogue_);
        OpenMainWindow();
    }
};

TEST_F(PaintTest, ALibraryExpandedDownToItsBinsIsDrawnWithItsConnectingLines) {
    Node("Games").Expand(true, false);
    Node("Arcade").Expand(true, false);
    List().SelectAt({80, 150});
    EXPECT_EQ(PaintCalls(), (std::vector<std::string>{
                                "pen solid 1 0,0,0",
                                "bitmap LIBBLUE 10,9",
                                "text 38,17 \"Archive\"",
                                // Games: its line runs down to its last box, Strategy.
                                "moveto 22,68",
                                "lineto 22,192",
                                "bitmap LIBGREEN 10,43",
                                "text 38,51 \"Games\"",
                                "moveto 56,102",
                                "lineto 56,158",
                                "bitmap BOXRED 44,77",
                                "text 72,85 \"Arcade\"",
                                "moveto 44,89",
                                "lineto 22,89",
                                "bitmap BOXBLUE 44,179",
                                "text 72,187 \"Strategy\"",
                                "moveto 44,191",
                                "lineto 22,191",
                                "bitmap BINBLACK 78,111",
                                "text 106,119 \"Puzzles\"",
                                "moveto 78,123",
                                "lineto 56,123",
                                "bitmap BINYELLOW 78,145",
                                "text 106,153 \"Shooters\"",
                                "moveto 78,157",
                                "lineto 56,157",
                                // Selected: the bitmap inverted, and the name too.
                                "invert 78,145,103,170",
                                "invert 105,153,163,169",
                            }));
}

TEST_F(PaintTest, DisksShowTheirSizeAndMoversTheirMark) {
    Node("Games").Expand(true, false);
    Node("Arcade").Expand(true, false);
    Node("Shooters").Expand(true, false);
    Node("Puzzles").Entry()->moverMark = true;
    std::vector<std::string> bitmaps;
    for (const std::string& call : PaintCalls())
        if (call.rfind("bitmap ", 0) == 0) bitmaps.push_back(call);
    EXPECT_EQ(bitmaps, (std::vector<std::string>{"bitmap LIBBLUE 10,9", "bitmap LIBGREEN 10,43", "bitmap BOXRED 44,77",
                                                 "bitmap BOXBLUE 44,247", "bitmap BINMOVER 78,111",
                                                 "bitmap BINYELLOW 78,145", "bitmap VOLRED3 112,179",
                                                 "bitmap VOLBLUE5 112,213"}));
}

TEST_F(PaintTest, OnlyWhatTheUpdateReachesIsDrawnAndScrollingMovesEverythingUp) {
    for (int k = 0; k < 20; ++k) Libraries().InsertLibrary(tree::LibNode::Init("Shelf " + std::to_string(10 + k), "", 0));
    PaintCalls();
    ASSERT_TRUE(window_->IsScrollBarShown());
    window_->SetScrollPos(2);
    win::RecordingDeviceContext dc;
    // Laid out again from top 1: Archive, Games, then Shelf 10 at 69, which
    // shows at 1 two rows up; nothing else reaches the update.
    List().Paint(dc, {0, 0, 200, 30});
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"pen solid 1 0,0,0", "bitmap LIBBLACK 10,1", "text 38,9 \"Shelf 10\""}));
}

}  // namespace
}  // namespace tree_test
