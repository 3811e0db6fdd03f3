#pragma once
// The screen backend installed over a small resource script of its own, and
// helpers to find the widgets of controls and to let the toolkit run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/backend.h"
#include "platform/win/dialog.h"
#include "platform/win/qt/control_presenter.h"
#include "platform/win/qt/dialog_widget.h"
#include "platform/win/qt/message_box_window.h"
#include "platform/win/qt/qt_backend.h"
#include "platform/win/qt/screen_backend.h"
#include "platform/win/resources.h"

namespace win::qt::testing {

inline constexpr const char* kScreenScript = R"(
STRINGTABLE BEGIN 9, "Error" END

QTMENU MENU
BEGIN
  POPUP "&File"
  BEGIN
    MENUITEM "&Open\tAlt+O", 20
    MENUITEM SEPARATOR
    MENUITEM "&Print\tCtrl+P", 21, GRAYED
  END
  MENUITEM "&Options", 10
END

QTACCEL ACCELERATORS
BEGIN
  "x", 116, ALT
  "^L", 9
  F2, 30, VIRTKEY
END

QTBITMAP BITMAP "qtbitmap.bmp"
QTICON ICON "qticon.ico"
QTCURSOR CURSOR "qtcursor.cur"

QTDLG DIALOG 10, 10, 200, 140
STYLE POPUP | CAPTION | SYSMENU | MODALFRAME
CAPTION "Screen Test"
FONT 8, "Helv"
BEGIN
  LTEXT "N&ame:", -1, 6, 8, 30, 8
  EDITTEXT 101, 40, 6, 100, 12, TABSTOP | BORDER | AUTOHSCROLL
  EDITTEXT 102, 40, 22, 100, 12, UPPERCASE | TABSTOP | BORDER
  EDITTEXT 103, 40, 38, 100, 12, BORDER
  AUTORADIOBUTTON "&Black", 112, 6, 56, 40, 10, GROUP | TABSTOP
  AUTORADIOBUTTON "&Green", 113, 6, 68, 40, 10
  AUTOCHECKBOX "&MD", 120, 50, 56, 40, 10, GROUP | TABSTOP
  CHECKBOX "Plain", 121, 50, 68, 40, 10
  LISTBOX 181, 100, 56, 90, 40, EXTENDEDSEL | USETABSTOPS | VSCROLL | TABSTOP | NOTIFY
  LISTBOX 182, 100, 98, 90, 20, MULTIPLESEL | TABSTOP | NOINTEGRALHEIGHT
  COMBOBOX 141, 6, 84, 50, 60, DROPDOWNLIST | SORT | VSCROLL | TABSTOP
  PUSHBUTTON "Disabled", 557, 60, 122, 30, 14, DISABLED | TABSTOP
  DEFPUSHBUTTON "OK", 1, 100, 122, 40, 14, GROUP | TABSTOP
  PUSHBUTTON "Cancel", 2, 150, 122, 40, 14, TABSTOP
  PUSHBUTTON "&Next", 556, 6, 122, 40, 14, TABSTOP
  ICON "QTICON", -1, 160, 4
END

PROGRESSDLG DIALOG 20, 20, 120, 40
STYLE POPUP | CAPTION
CAPTION "Working"
BEGIN
  CONTROL "", 103, "ProgressBar", BORDER, 4, 4, 100, 10
  DEFPUSHBUTTON "Cancel", 2, 40, 20, 40, 14, TABSTOP
END

NEXTDLG DIALOG 20, 20, 120, 40
STYLE POPUP | CAPTION | SYSMENU | MINIMIZEBOX
CAPTION "Next"
BEGIN
  EDITTEXT 101, 4, 4, 100, 12, TABSTOP | BORDER
  DEFPUSHBUTTON "Next", 556, 4, 20, 40, 14, TABSTOP
  PUSHBUTTON "Cancel", 2, 50, 20, 40, 14, TABSTOP
END
)";

// The message box waiting for an answer, nullptr when none is.
inline MessageBoxWindow* OpenBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = dynamic_cast<MessageBoxWindow*>(widget);
        if (box && box->isVisible() && !box->Choice()) return box;
    }
    return nullptr;
}

// A dialog that writes down its commands and ends on 556 with 556.
class ScreenDialog : public Dialog {
public:
    explicit ScreenDialog(Window* parent, std::string name = "QTDLG") : Dialog(parent, std::move(name)) {}

    struct Seen {
        CommandId id;
        Notification notification;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> commands;
    std::function<void(ScreenDialog&)> setup;

protected:
    void SetupWindow() override {
        if (setup) setup(*this);
    }
    void Command(CommandId id, Notification notification) override {
        commands.push_back({id, notification});
        if (id == 556 && notification == Notification::Clicked) {
            EndDialog(556);
            return;
        }
        Dialog::Command(id, notification);
    }
};

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Install();
        ASSERT_NE(ScreenBackend::Instance(), nullptr);
        Resources::Instance().Clear();
        const auto error = Resources::Instance().AddScript(kScreenScript, "screen_test.rc");
        ASSERT_FALSE(error) << error->Describe();
    }
    void TearDown() override {
        Settle();
        Resources::Instance().Clear();
    }

    static ScreenBackend& Backend() { return *ScreenBackend::Instance(); }

    // Lets the toolkit and the layer's queue run until nothing waits.
    static void Settle() {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
            Backend().Pump();
        }
    }

    static DialogWidget& WidgetOf(const Dialog& dialog) {
        DialogWidget* widget = Backend().DialogWidgetOf(dialog);
        EXPECT_NE(widget, nullptr);
        return *widget;
    }

    static QWidget* ControlWidget(const Dialog& dialog, ControlId id) {
        ControlPresenter* presenter = WidgetOf(dialog).PresenterOf(id);
        return presenter ? presenter->Widget() : nullptr;
    }

    template <class T>
    static T* ControlWidgetAs(const Dialog& dialog, ControlId id) {
        return dynamic_cast<T*>(ControlWidget(dialog, id));
    }

    // Runs `action` once the toolkit's loop runs (inside a modal loop).
    static void Later(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

    // Executes the dialog modally with `action` run inside its loop. A
    // dialog the action failed to end is ended with -99 after a while, so a
    // fault fails the test instead of hanging it.
    static int ExecuteWith(Dialog& dialog, std::function<void()> action) {
        Later(std::move(action));
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&dialog] {
            if (dialog.Exists() && !dialog.HasEnded()) dialog.EndDialog(-99);
        });
        watchdog.start(10000);
        return dialog.Execute();
    }
};

}  // namespace win::qt::testing
