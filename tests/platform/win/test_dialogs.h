#pragma once
// A small resource script for the windowing layer's tests, installed into the
// process-wide resources by the fixture and removed again afterwards.

#include <gtest/gtest.h>

#include "platform/win/resources.h"

namespace win::testing {

inline constexpr const char* kTestScript = R"(
STRINGTABLE BEGIN 9, "Error" END

TESTMENU MENU
BEGIN
  POPUP "&File"
  BEGIN
    MENUITEM "&Open\tAlt+O", 20
    MENUITEM "&Print\tCtrl+P", 21, GRAYED
  END
  MENUITEM "&Options", 10
END

TESTACCEL ACCELERATORS
BEGIN
  "o", 20, ALT
  "^M", 197
  "^P", 21
  "H", 118
  F2, 30, VIRTKEY
END

TESTDLG DIALOG 10, 10, 200, 120
STYLE POPUP | CAPTION | SYSMENU
CAPTION "Test"
BEGIN
  LTEXT "Name:", -1, 4, 4, 30, 8
  EDITTEXT 101, 40, 4, 100, 12, TABSTOP
  EDITTEXT 102, 40, 20, 100, 12, UPPERCASE
  EDITTEXT 103, 40, 36, 100, 30, MULTILINE | READONLY
  AUTORADIOBUTTON "Black", 112, 4, 70, 40, 10, GROUP | TABSTOP
  AUTORADIOBUTTON "Green", 113, 4, 80, 40, 10
  AUTORADIOBUTTON "Blue", 114, 4, 90, 40, 10
  AUTOCHECKBOX "MD", 120, 60, 70, 40, 10, GROUP
  LISTBOX 181, 100, 70, 90, 40, SORT | EXTENDEDSEL | USETABSTOPS | NOTIFY
  LISTBOX 182, 100, 70, 90, 40, MULTIPLESEL
  LISTBOX 183, 100, 70, 90, 40
  COMBOBOX 141, 4, 100, 40, 60, DROPDOWNLIST | SORT
  DEFPUSHBUTTON "OK", 1, 150, 100, 40, 14
  PUSHBUTTON "Cancel", 2, 150, 100, 40, 14
  PUSHBUTTON "Next", 556, 150, 100, 40, 14, DISABLED
END
)";

class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::Instance().Clear();
        const auto error = Resources::Instance().AddScript(kTestScript, "test.rc");
        ASSERT_FALSE(error) << error->Describe();
    }
    void TearDown() override { Resources::Instance().Clear(); }
};

}  // namespace win::testing
