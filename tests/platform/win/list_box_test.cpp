#include <gtest/gtest.h>

#include "platform/win/dialog.h"
#include "platform/win/list_box.h"
#include "tests/platform/win/test_dialogs.h"

namespace win {
namespace {

class ListBoxTest : public testing::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        ASSERT_TRUE(dialog_.Create());
    }
    Dialog dialog_{nullptr, "TESTDLG"};
};

TEST_F(ListBoxTest, SortedListKeepsCaseInsensitiveOrderAndItemData) {
    ListBox& list = dialog_.List(181);
    EXPECT_EQ(list.AddString("delta", 4), 0);
    EXPECT_EQ(list.AddString("Alpha", 1), 0);
    EXPECT_EQ(list.AddString("charlie", 3), 1);
    EXPECT_EQ(list.AddString("BRAVO", 2), 1);
    EXPECT_EQ(list.AddString("bravo", 22), 2);  // equal names go after the earlier one
    ASSERT_EQ(list.Count(), 5);
    const char* expected[] = {"Alpha", "BRAVO", "bravo", "charlie", "delta"};
    const ItemData data[] = {1, 2, 22, 3, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.GetText(i).value(), expected[i]);
        EXPECT_EQ(list.GetItemData(i), data[i]);
    }
    EXPECT_EQ(list.GetItemData(5), ListError);
    EXPECT_FALSE(list.GetText(-1).has_value());
}

TEST_F(ListBoxTest, UnsortedListAppendsAndInserts) {
    ListBox& list = dialog_.List(183);
    list.AddString("b");
    list.AddString("a");
    EXPECT_EQ(list.InsertString(0, "c"), 0);
    EXPECT_EQ(list.InsertString(-1, "d"), 3);
    EXPECT_EQ(list.InsertString(9, "x"), ListError);
    EXPECT_EQ(list.GetText(1).value(), "b");
    EXPECT_EQ(list.DeleteString(1), 3);
    EXPECT_EQ(list.DeleteString(3), ListError);
    EXPECT_EQ(list.GetText(1).value(), "a");
}

TEST_F(ListBoxTest, FullListRefusesAnAdd) {
    ListBox& list = dialog_.List(181);
    list.SetMaxLines(2);
    EXPECT_GE(list.AddString("a"), 0);
    EXPECT_GE(list.AddString("b"), 0);
    EXPECT_EQ(list.AddString("c"), ListNoSpace);
    EXPECT_EQ(list.InsertString(0, "c"), ListNoSpace);
    EXPECT_EQ(list.Count(), 2);
    ComboBox& combo = dialog_.Combo(141);
    combo.SetMaxEntries(1);
    EXPECT_GE(combo.AddString("a"), 0);
    EXPECT_EQ(combo.AddString("b"), ListNoSpace);
    EXPECT_EQ(combo.InsertString(-1, "b"), ListNoSpace);
    EXPECT_EQ(combo.Count(), 1);
}

TEST_F(ListBoxTest, FindStringIsCaseInsensitivePrefixAndWraps) {
    ListBox& list = dialog_.List(183);
    for (const char* text : {"Games", "gadgets", "Letters", "GAMES 2"}) list.AddString(text);
    EXPECT_EQ(list.FindString(-1, "ga"), 0);
    EXPECT_EQ(list.FindString(0, "ga"), 1);
    EXPECT_EQ(list.FindString(3, "ga"), 0);  // round past the end
    EXPECT_EQ(list.FindString(-1, "x"), ListError);
    EXPECT_EQ(list.FindStringExact(-1, "games"), 0);
    EXPECT_EQ(list.FindStringExact(0, "games"), 0);  // only itself, after wrapping
    EXPECT_EQ(list.FindStringExact(-1, "gam"), ListError);
}

TEST_F(ListBoxTest, SingleSelection) {
    ListBox& list = dialog_.List(183);
    for (const char* text : {"a", "b", "c"}) list.AddString(text);
    EXPECT_EQ(list.GetCurSel(), ListError);
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.GetSelCount(), 1);
    EXPECT_EQ(list.SetCurSel(7), ListError);
    EXPECT_EQ(list.GetCurSel(), ListError);
    EXPECT_FALSE(list.SetSel(true, 0));  // only for multi-selection lists
    list.SetCurSel(2);
    list.DeleteString(0);
    EXPECT_EQ(list.GetCurSel(), 1);  // the selection moves with its line
}

TEST_F(ListBoxTest, MultipleSelectionTogglesAndCounts) {
    ListBox& list = dialog_.List(182);
    for (const char* text : {"a", "b", "c", "d"}) list.AddString(text);
    EXPECT_TRUE(list.SetSel(true, 1));
    EXPECT_TRUE(list.SetSel(true, 3));
    EXPECT_EQ(list.GetSelCount(), 2);
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(list.UserSelect(1));  // a click toggles
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{3}));
    EXPECT_TRUE(list.SetSel(true, -1));
    EXPECT_EQ(list.GetSelCount(), 4);
    EXPECT_TRUE(list.SetSel(false, -1));
    EXPECT_EQ(list.GetSelCount(), 0);
    EXPECT_EQ(list.SetCurSel(0), ListError);
}

TEST_F(ListBoxTest, ExtendedSelectionClicks) {
    ListBox& list = dialog_.List(181);
    for (const char* text : {"a", "b", "c", "d", "e"}) list.AddString(text);
    list.UserSelect(1);
    list.UserSelect(3, /*shift=*/true);
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{1, 2, 3}));
    list.UserSelect(0, false, /*control=*/true);
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{0, 1, 2, 3}));
    list.UserSelect(4);
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{4}));
    list.UserAddToSelection(2);
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{2, 4}));
    list.UserClearSelection();
    EXPECT_EQ(list.GetSelCount(), 0);
}

TEST_F(ListBoxTest, TabStopsAndExtentAreKept) {
    ListBox& list = dialog_.List(181);
    list.SetTabStops({70, 119, 175});
    list.SetHorizontalExtent(1260);
    EXPECT_EQ(list.TabStops(), (std::vector<int>{70, 119, 175}));
    EXPECT_EQ(list.HorizontalExtent(), 1260);
}

TEST_F(ListBoxTest, ComboSortedPrefixSearchAndSelection) {
    ComboBox& combo = dialog_.Combo(141);
    for (const char* text : {"B", "a", "C"}) combo.AddString(text);
    EXPECT_EQ(combo.GetText(0).value(), "a");
    EXPECT_EQ(combo.FindString(-1, "c"), 2);
    EXPECT_EQ(combo.SelectString(-1, "b"), 1);
    EXPECT_EQ(combo.Text(), "B");
    EXPECT_EQ(combo.SelectString(-1, "z"), ListError);
    EXPECT_EQ(combo.GetCurSel(), 1);  // unchanged
    EXPECT_EQ(combo.SetCurSel(-1), ListError);
    EXPECT_EQ(combo.Text(), "");
}

TEST_F(ListBoxTest, ComboSearchesRoundAndSelectionFollowsItsEntry) {
    ComboBox& combo = dialog_.Combo(141);
    EXPECT_EQ(combo.FindString(-1, "a"), ListError);  // nothing to search
    for (const char* text : {"Games", "gadgets", "Letters"}) combo.AddString(text);
    EXPECT_EQ(combo.FindString(1, "ga"), 0);  // round past the end
    EXPECT_EQ(combo.FindString(7, "ga"), 0);  // a start past the end searches from the top
    EXPECT_EQ(combo.FindStringExact(-1, "GAMES"), 1);
    EXPECT_EQ(combo.FindStringExact(-1, "gam"), ListError);
    EXPECT_EQ(combo.SetCurSel(2), 2);
    EXPECT_EQ(combo.InsertString(0, "Archive"), 0);
    EXPECT_EQ(combo.GetCurSel(), 3);
    EXPECT_EQ(combo.Text(), "Letters");
    EXPECT_EQ(combo.DeleteString(3), 3);
    EXPECT_EQ(combo.GetCurSel(), ListError);
    EXPECT_EQ(combo.Text(), "");
}

}  // namespace
}  // namespace win
