#pragma once
// The program's embedded resources plus one test dialog, installed once for
// the whole test program.

#include <gtest/gtest.h>

#include "platform/win/resources.h"
#include "resources/embedded_resources.h"

namespace win::script::testing {

inline void EnsureResources() {
    static const bool installed = [] {
        const auto error = resources::InstallEmbedded();
        EXPECT_FALSE(error) << *error;
        const auto testError = Resources::Instance().AddScript(R"(
            SESSIONDLG DIALOG 10, 10, 200, 120
            CAPTION "Session"
            BEGIN
              EDITTEXT 101, 40, 4, 100, 12
              EDITTEXT 103, 40, 36, 100, 30, MULTILINE | READONLY
              AUTORADIOBUTTON "Black", 112, 4, 70, 40, 10, GROUP
              AUTORADIOBUTTON "Green", 113, 4, 80, 40, 10
              AUTOCHECKBOX "MD", 120, 60, 70, 40, 10, GROUP
              LISTBOX 181, 100, 70, 90, 40, SORT | MULTIPLESEL
              COMBOBOX 141, 4, 100, 40, 60, DROPDOWNLIST
              DEFPUSHBUTTON "OK", 1, 150, 100, 40, 14
              PUSHBUTTON "Cancel", 2, 150, 100, 40, 14
              PUSHBUTTON "Ask", 300, 150, 100, 40, 14
              PUSHBUTTON "Off", 301, 150, 100, 40, 14, DISABLED
            END
            OTHERDLG DIALOG 10, 10, 100, 50
            BEGIN
              DEFPUSHBUTTON "OK", 1, 10, 10, 40, 14
            END
        )", "session.rc");
        EXPECT_FALSE(testError) << testError->Describe();
        return true;
    }();
    (void)installed;
}

}  // namespace win::script::testing
