#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/win/resource_script_parser.h"
#include "tests/platform/win/test_dialogs.h"
#include "tests/support/test_name.h"

namespace win {
namespace {

TEST(ResourceScriptParser, ReadsTheTestScript) {
    const auto result = ParseResourceScript(testing::kTestScript, "test.rc");
    ASSERT_TRUE(result.ok) << result.error.Describe();
    const ResourceSet& set = result.resources;
    EXPECT_EQ(set.strings.at(9), "Error");

    const DialogTemplate& dialog = set.dialogs.at("TESTDLG");
    EXPECT_EQ(dialog.caption, "Test");
    EXPECT_EQ(dialog.rect, (Rect{10, 10, 210, 130}));
    ASSERT_EQ(dialog.controls.size(), 15u);
    EXPECT_EQ(dialog.controls[0].kind, ControlKind::Static);
    EXPECT_EQ(dialog.controls[0].id, NoControlId);
    const ControlTemplate* list = dialog.FindControl(181);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->kind, ControlKind::ListBox);
    EXPECT_EQ(list->style, style::Sort | style::ExtendedSelection | style::UseTabStops | style::Notify);
    EXPECT_EQ(dialog.FindControl(1)->kind, ControlKind::DefaultPushButton);
    EXPECT_EQ(dialog.FindControl(112)->style, style::Group | style::TabStop);

    const MenuTemplate& menu = set.menus.at("TESTMENU");
    ASSERT_EQ(menu.items.size(), 2u);
    EXPECT_TRUE(menu.items[0].isPopup);
    EXPECT_EQ(menu.items[0].popup[1].state, MenuItemState::Grayed);
    EXPECT_EQ(menu.items[0].popup[0].text, "&Open\tAlt+O");

    const auto& accelerators = set.accelerators.at("TESTACCEL").entries;
    ASSERT_EQ(accelerators.size(), 5u);
    EXPECT_EQ(accelerators[0].character, 'o');
    EXPECT_TRUE(accelerators[0].alt);
    EXPECT_EQ(accelerators[1].character, 13);  // ^M
    EXPECT_TRUE(accelerators[4].virtualKey);
    EXPECT_EQ(accelerators[4].key, Key::F2);
}

TEST(ResourceScriptParser, ControlStatementAndEscapes) {
    const auto result = ParseResourceScript(R"(
        /* a block
           comment */
        D DIALOG 0, 0, 10, 10
        BEGIN
          CONTROL "Black", 112, "Button", AUTORADIOBUTTON | GROUP | TABSTOP, 1, 2, 3, 4
          CONTROL "", 101, "Edit", UPPERCASE, 1, 2, 3, 4
          LTEXT "say ""hi""\n\tnow", -1, 0, 0, 5, 5, NOT VISIBLE
        END
        STRINGTABLE { 46 "First line \\ back" }
        LIBBLACK BITMAP "libblack.bmp"
    )", "c.rc");
    ASSERT_TRUE(result.ok) << result.error.Describe();
    const auto& controls = result.resources.dialogs.at("D").controls;
    EXPECT_EQ(controls[0].kind, ControlKind::AutoRadioButton);
    EXPECT_EQ(controls[0].style, style::Group | style::TabStop);
    EXPECT_EQ(controls[0].rect, (Rect{1, 2, 4, 6}));
    EXPECT_EQ(controls[1].kind, ControlKind::Edit);
    EXPECT_EQ(controls[2].text, "say \"hi\"\n\tnow");
    EXPECT_EQ(result.resources.strings.at(46), "First line \\ back");
    EXPECT_EQ(result.resources.images.at("LIBBLACK").fileName, "libblack.bmp");
}

struct BadScript {
    const char* text;
    int line;
    const char* message;
};

using dw::test::TestNameOf;

void PrintTo(const BadScript& c, std::ostream* out) { *out << TestNameOf(c.message); }

class ResourceScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ResourceScriptErrors, NameTheLineAndTheFault) {
    const auto result = ParseResourceScript(GetParam().text, "bad.rc");
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.error.line, GetParam().line);
    EXPECT_EQ(result.error.message, GetParam().message);
    EXPECT_EQ(result.error.Describe(), "bad.rc:" + std::to_string(GetParam().line) + ": " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceScriptErrors,
    ::testing::Values(
        BadScript{"STRINGTABLE BEGIN\n 5, \"a\"\n 5, \"b\"\nEND", 3, "string 5 is defined twice"},
        BadScript{"STRINGTABLE BEGIN\n 5, \"a\nEND", 2, "a string is not closed on its line"},
        BadScript{"STRINGTABLE BEGIN\n x, \"a\"\nEND", 2, "expected a number for the string id, found \"x\""},
        BadScript{"M MENU\nBEGIN\n MENUITEM \"a\" 5\nEND", 3, "expected \",\" before the menu item's command, found 5"},
        BadScript{"M MENU\nBEGIN\n ITEM \"a\", 5\nEND", 3, "expected POPUP, MENUITEM or END, found \"ITEM\""},
        BadScript{"X THING", 1, "unknown resource type \"THING\" (MENU, ACCELERATORS, DIALOG, BITMAP, ICON, CURSOR)"},
        BadScript{"D DIALOG 0, 0, 10, 10\nBEGIN\n PUSHBUTTON \"a\", 1, 0, 0, 5, 5\n PUSHBUTTON \"b\", 1, 0, 0, 5, 5\nEND",
                  4, "control id 1 is used twice in D"},
        BadScript{"D DIALOG 0, 0, 10, 10\nBEGIN\n BUTTON \"a\", 1, 0, 0, 5, 5\nEND", 3,
                  "unknown control statement \"BUTTON\""},
        BadScript{"D DIALOG 0, 0, 10, 10\nBEGIN\n LISTBOX 181, 0, 0, 5, 5, SORTED\nEND", 3,
                  "unknown style \"SORTED\" for LISTBOX of line 3"},
        BadScript{"D DIALOG 0, 0, 10, 10\nBEGIN\n EDITTEXT 70000, 0, 0, 5, 5\nEND", 3,
                  "the control id 70000 is outside -1 to 65535"},
        BadScript{"D DIALOG 0, 0, -1, 10\nBEGIN\nEND", 1, "the width of the dialog -1 is outside 0 to 4096"},
        BadScript{"A ACCELERATORS\nBEGIN\n \"ab\", 5\nEND", 3,
                  "an accelerator's key is one character or ^ and a letter, not \"ab\""},
        BadScript{"A ACCELERATORS\nBEGIN\n \"a\", 5, SHIFT\nEND", 3, "SHIFT and CONTROL go only with VIRTKEY accelerators"},
        BadScript{"M MENU\nBEGIN\nEND\nM MENU\nBEGIN\nEND", 4, "the menu M is defined twice"},
        BadScript{"/* open", 1, "a /* comment is not closed"},
        BadScript{"D DIALOG 0, 0, 10, 10\nBEGIN\n LTEXT \"a\", 1, 0, 0, 5, 5\n", 4,
                  "expected a control statement or END, found the end of the script"}));

TEST(ResourceScriptParser, MergeRefusesAClashAndKeepsTheTarget) {
    auto first = ParseResourceScript("STRINGTABLE BEGIN 5 \"a\" END", "a.rc");
    auto second = ParseResourceScript("STRINGTABLE BEGIN 6 \"b\" 5 \"c\" END", "b.rc");
    ASSERT_TRUE(first.ok && second.ok);
    ResourceSet all;
    EXPECT_FALSE(MergeResources(all, first.resources));
    const auto clash = MergeResources(all, second.resources);
    ASSERT_TRUE(clash);
    EXPECT_EQ(clash->message, "string 5 is defined in two scripts");
    EXPECT_EQ(all.strings.size(), 1u);
}

}  // namespace
}  // namespace win
