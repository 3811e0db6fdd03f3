#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "platform/win/frame_window.h"
#include "platform/win/message_box.h"
#include "platform/win/message_hook.h"
#include "platform/win/process.h"
#include "platform/win/script/script_backend.h"
#include "platform/win/script/script_session.h"
#include "tests/platform/win/script/session_resources.h"
#include "tests/support/test_name.h"

namespace win::script {
namespace {

// A dialog whose button 300 asks a Retry/Cancel question (Retry keeps it
// open) and whose OK reads the name.
class SessionDlg : public Dialog {
public:
    explicit SessionDlg(Window* parent) : Dialog(parent, "SessionDlg") {}
    std::string name;
    bool modified = false;

protected:
    void Command(CommandId id, Notification n) override {
        if (id == 300) {
            MessageBeep();
            if (MessageBox(this, "Please provide a name\nfor the library.", "Notification", BoxButtons::RetryCancel,
                           BoxIcon::Stop) == ButtonChoice::Cancel)
                EndDialog(IdCancel);
            return;
        }
        Dialog::Command(id, n);
    }
    void Ok() override {
        name = Edit(101).TextUpTo(20);
        modified = Edit(101).IsModified();
        EndDialog(IdOk);
    }
};

class Main : public FrameWindow {
public:
    Main() : FrameWindow("SessionMain", "Diskwright") {}
    std::vector<std::string> events;
    void Command(CommandId id, Notification n) override {
        events.push_back((n == Notification::FromMenu ? "menu " : "accel ") + std::to_string(id));
        if (id == 110) {
            SessionDlg dialog(this);
            events.push_back("result " + std::to_string(dialog.Execute()));
        }
        if (id == 106) AppendMenu(160, "Cancel Move");
    }
    void PrivateMessage(MessageNumber number, std::uint16_t, std::int32_t) override {
        events.push_back("private " + std::to_string(number));
        TranscriptNote("help context=39");
    }
    void Close() override {
        events.push_back("close");
        Destroy();
    }
};

class ScriptSessionTest : public ::testing::Test {
protected:
    void SetUp() override { testing::EnsureResources(); }

    // Runs the script with a main window from the menu DWMAIN and its loop.
    int RunMain(const char* script) {
        ScriptSession session(script);
        const int code = session.Run([&] {
            Main main;
            ASSERT_TRUE(main.Create("DWMAIN"));
            ASSERT_TRUE(main.LoadAccelerators("DWACCEL"));
            RunMessageLoop(main);
            events_ = main.events;
        });
        transcript_ = session.TranscriptLines();
        return code;
    }
    std::vector<std::string> events_;
    std::vector<std::string> transcript_;
};

TEST_F(ScriptSessionTest, ModalDialogWithABoxWritesTheTranscript) {
    EXPECT_EQ(RunMain(R"(
        command 110
        dialog SESSIONDLG
        click 300
        answer RETRY
        type 101 "Games"
        click 1
    )"), 0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{
                               "dialog SESSIONDLG open modal",
                               "box caption=\"Notification\" text=\"Please provide a name\\nfor the library.\" "
                               "icon=stop buttons=retrycancel beep=1 owner=SESSIONDLG -> RETRY",
                               "dialog SESSIONDLG end 1",
                           }));
    EXPECT_EQ(events_, (std::vector<std::string>{"menu 110", "result 1", "close"}));
}

TEST_F(ScriptSessionTest, MenuAndAcceleratorCommandsDiffer) {
    EXPECT_EQ(RunMain("command 106\ncommand 106 accel\ncommand 130 accel\nkey Alt+M\n"), 0);
    EXPECT_EQ(events_, (std::vector<std::string>{"menu 106", "accel 106", "accel 130", "accel 130", "close"}));
    EXPECT_EQ(transcript_, (std::vector<std::string>{"menu append 160 \"Cancel Move\"",
                                                     "menu append 160 \"Cancel Move\""}));
}

TEST_F(ScriptSessionTest, HookTakesF1InADialog) {
    static WindowHandle mainHandle = NoWindow;
    const auto filter = [](int16_t code, uint16_t, dw_message_record* m) -> int32_t {
        if (m->message != DW_MESSAGE_KEYDOWN || m->word_param != DW_KEY_F1) return 0;
        dw_post_message(mainHandle, 88, static_cast<uint16_t>(code), 0);
        return 1;
    };
    dw_set_message_filter(filter);
    ScriptSession session("command 110\ndialog SESSIONDLG\nkey F1\nclick 2\n");
    std::vector<std::string> events;
    const int code = session.Run([&] {
        Main main;
        ASSERT_TRUE(main.Create("DWMAIN"));
        mainHandle = main.Handle();
        RunMessageLoop(main);
        events = main.events;
    });
    dw_remove_message_filter(filter);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"menu 110", "private 88", "result 2", "close"}));
    EXPECT_EQ(session.TranscriptLines(), (std::vector<std::string>{"dialog SESSIONDLG open modal", "help context=39",
                                                                   "dialog SESSIONDLG end 2"}));
}

TEST_F(ScriptSessionTest, BeepsCursorsAndExit) {
    ScriptSession session("");
    const int code = session.Run([] {
        MessageBeep();
        SetCursor(Cursor::Wait());
        SetCursor(Cursor::Wait());  // no change, no line
        SetCursor(Cursor::Arrow());
        MessageBeep();
        ExitProcess(0);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(session.TranscriptLines(),
              (std::vector<std::string>{"beep", "cursor wait", "cursor arrow", "beep", "exit 0"}));
}

TEST_F(ScriptSessionTest, ControlsFollowTheScript) {
    ScriptSession session(R"(
        dialog SESSIONDLG
        type 101 "abc"
        check 113
        check 120
        select 181 "b"
        selectindex 181 0
        select 141 "y"
        click 1
    )");
    SessionDlg* seen = nullptr;
    std::string name;
    bool modified = false;
    int result = 0;
    const int code = session.Run([&] {
        SessionDlg dialog(nullptr);
        struct Fill : SessionDlg {
            using SessionDlg::SessionDlg;
            std::vector<int> selected;
            bool green = false, md = false;
            std::string drive;
            void SetupWindow() override {
                List(181).AddString("b");
                List(181).AddString("a");
                Combo(141).AddString("x");
                Combo(141).AddString("y");
            }
            void Ok() override {
                selected = List(181).GetSelItems();
                green = IsDlgButtonChecked(113);
                md = IsDlgButtonChecked(120);
                drive = Combo(141).Text();
                SessionDlg::Ok();
            }
        } fill(nullptr);
        result = fill.Execute();
        name = fill.name;
        modified = fill.modified;
        EXPECT_EQ(fill.selected, (std::vector<int>{0, 1}));
        EXPECT_TRUE(fill.green);
        EXPECT_TRUE(fill.md);
        EXPECT_EQ(fill.drive, "y");
        seen = &dialog;
    });
    EXPECT_EQ(code, 0) << session.Transcript();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(name, "abc");
    EXPECT_TRUE(modified);
    EXPECT_NE(seen, nullptr);
}

struct Failure {
    const char* script;
    const char* lastLine;
};

using dw::test::TestNameOf;

// The message box a line reports is left out: the words before it already
// tell the cases apart.
void PrintTo(const Failure& c, std::ostream* out) {
    const std::string_view line = c.lastLine;
    *out << TestNameOf(line.substr(0, line.find(": box caption=")));
}

class ScriptFailures : public ScriptSessionTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(ScriptFailures, StopWithExitCode3AndAClearLine) {
    EXPECT_EQ(RunMain(GetParam().script), 3);
    ASSERT_FALSE(transcript_.empty());
    EXPECT_EQ(transcript_.back(), GetParam().lastLine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFailures,
    ::testing::Values(
        Failure{"click 1 2\n", "error line 1: unexpected \"2\" at the end of the line"},
        Failure{"dialog NEWLIBDLG\n", "error line 1: dialog NEWLIBDLG did not come"},
        Failure{"command 110\ndialog OTHERDLG\n", "error line 2: dialog OTHERDLG did not come; dialog SESSIONDLG is up"},
        Failure{"command 110\ndialog SESSIONDLG\nclick 999\n", "error line 3: dialog SESSIONDLG has no control 999"},
        Failure{"command 110\ndialog SESSIONDLG\nclick 301\n",
                "error line 3: button 301 of SESSIONDLG is disabled, hidden or a group box"},
        Failure{"command 110\ndialog SESSIONDLG\ntype 103 \"x\"\n",
                "error line 3: edit 103 of SESSIONDLG is read-only, disabled or hidden"},
        Failure{"command 110\ndialog SESSIONDLG\nuncheck 112\ncheck 112\nuncheck 112\n",
                "error line 5: radio button 112 cannot be unchecked by a click; check another"},
        Failure{"answer OK\n", "error line 1: answer OK but no message box is up"},
        Failure{"command 110\ndialog SESSIONDLG\nclick 300\n",
                "error: the script ended while a message box waits: box caption=\"Notification\" "
                "text=\"Please provide a name\\nfor the library.\" icon=stop buttons=retrycancel beep=1 "
                "owner=SESSIONDLG"},
        Failure{"command 110\ndialog SESSIONDLG\nclick 300\nclick 1\n",
                "error line 4: a message box waits for an answer: box caption=\"Notification\" "
                "text=\"Please provide a name\\nfor the library.\" icon=stop buttons=retrycancel beep=1 "
                "owner=SESSIONDLG"},
        Failure{"command 110\ndialog SESSIONDLG\nclick 300\nanswer YES\n",
                "error line 4: answer YES does not fit the box: box caption=\"Notification\" "
                "text=\"Please provide a name\\nfor the library.\" icon=stop buttons=retrycancel beep=1 "
                "owner=SESSIONDLG"},
        Failure{"command 110\ndialog SESSIONDLG\n", "error: the script ended while dialog SESSIONDLG waits"},
        Failure{"command 110\ncommand 110\n",
                "error line 2: the main window does not take \"command 110\" while dialog SESSIONDLG runs"},
        Failure{"command 110\nclick 1\n",
                "error line 2: \"click 1\" names no dialog; dialog SESSIONDLG is up (say dialog SESSIONDLG first)"},
        Failure{"command 999\n", "error line 1: the menu has no command 999"},
        Failure{"command 999 accel\n", "error line 1: command 999 is not in the accelerator table"},
        Failure{"lclick 5000 5\n", "error line 1: the point 5000,5 lies outside the main window's client area"},
        Failure{"insert A \"x.img\"\n", "error line 1: insert: the program set no drive handler"}));

TEST_F(ScriptSessionTest, LeftoverActionsAreAnError) {
    ScriptSession session("dialog OTHERDLG\nclick 1\nclick 1\n");
    const int code = session.Run([] {
        Dialog dialog(nullptr, "OTHERDLG");
        dialog.Execute();
    });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(session.TranscriptLines().back(), "error line 3: \"click 1\" was not used");
}

TEST_F(ScriptSessionTest, InsertAndEjectReachTheDriveHandlers) {
    std::vector<std::string> calls;
    SetDriveHandlers([&](char drive, const std::string& path) {
        calls.push_back(std::string(1, drive) + " " + path);
        return true;
    },
                     [&](char drive) {
                         calls.push_back(std::string(1, drive) + " out");
                         return drive != 'B';
                     });
    EXPECT_EQ(RunMain("insert A \"floppies/x.img\"\neject A\neject B\n"), 3);
    SetDriveHandlers(nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"A floppies/x.img", "A out", "B out"}));
    EXPECT_EQ(transcript_.back(), "error line 3: eject B failed");
}

// A box that asks until drive A holds the wanted floppy, as a disk check
// does: the script swaps the floppy while the box waits, then answers.
TEST_F(ScriptSessionTest, InsertAndEjectRunWhileABoxWaits) {
    std::string driveA = "floppies/old.img";
    std::vector<std::string> calls;
    SetDriveHandlers([&](char drive, const std::string& path) {
        calls.push_back(std::string(1, drive) + " " + path);
        driveA = path;
        return true;
    },
                     [&](char drive) {
                         calls.push_back(std::string(1, drive) + " out");
                         driveA.clear();
                         return true;
                     });
    ScriptSession session("answer OK\neject A\ninsert A \"floppies/new.img\"\nanswer OK\n");
    std::vector<std::string> seen;
    const int code = session.Run([&] {
        while (MessageBox(NoWindow, "Please mount the disk.", "Waiting for Disk Mount.", BoxButtons::OkCancel,
                          BoxIcon::None) == ButtonChoice::Ok) {
            seen.push_back(driveA);
            if (driveA == "floppies/new.img") break;
        }
    });
    SetDriveHandlers(nullptr, nullptr);
    EXPECT_EQ(code, 0) << session.Transcript();
    EXPECT_EQ(calls, (std::vector<std::string>{"A out", "A floppies/new.img"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"floppies/old.img", "floppies/new.img"}));
    const std::string box = "box caption=\"Waiting for Disk Mount.\" text=\"Please mount the disk.\" icon=none "
                            "buttons=okcancel beep=0 owner=none -> OK";
    EXPECT_EQ(session.TranscriptLines(), (std::vector<std::string>{box, box}));
}

// While a box waits, a swap that fails stops the run, and every action but
// insert, eject, answer (and a key the hook takes) is refused, after a swap too.
TEST_F(ScriptSessionTest, ABoxRefusesOtherActionsAndFailedSwaps) {
    const std::string waits = "a message box waits for an answer: box caption=\"Notification\" "
                              "text=\"Please provide a name\\nfor the library.\" icon=stop buttons=retrycancel "
                              "beep=1 owner=SESSIONDLG";
    SetDriveHandlers([](char, const std::string& path) { return path != "bad.img"; },
                     [](char drive) { return drive == 'A'; });
    struct Case {
        const char* actions;  // after the box has come
        std::string lastLine;
    };
    const Case cases[] = {
        {"eject A\ninsert A \"x.img\"\nclick 1\n", "error line 6: " + waits},
        {"eject A\ndialog SESSIONDLG\n", "error line 5: " + waits},
        {"type 101 \"x\"\n", "error line 4: " + waits},
        {"command 110\n", "error line 4: " + waits},
        {"lclick 5 5\n", "error line 4: " + waits},
        {"close\n", "error line 4: " + waits},
        {"insert A \"bad.img\"\n", "error line 4: insert A \"bad.img\" failed"},
        {"eject B\n", "error line 4: eject B failed"},
    };
    for (const Case& c : cases) {
        const std::string script = std::string("command 110\ndialog SESSIONDLG\nclick 300\n") + c.actions;
        EXPECT_EQ(RunMain(script.c_str()), 3) << c.actions;
        ASSERT_FALSE(transcript_.empty());
        EXPECT_EQ(transcript_.back(), c.lastLine) << c.actions;
    }
    SetDriveHandlers(nullptr, nullptr);
    EXPECT_EQ(RunMain("command 110\ndialog SESSIONDLG\nclick 300\ninsert A \"x.img\"\n"), 3);
    EXPECT_EQ(transcript_.back(), "error line 4: insert: the program set no drive handler");
}

TEST_F(ScriptSessionTest, ModelessDialogsAreAddressedByName) {
    ScriptSession session("dialog SESSIONDLG\ntype 101 \"x\"\nminimize\nrestore\nclick 1\n");
    const int code = session.Run([] {
        Main main;
        ASSERT_TRUE(main.Create("DWMAIN"));
        ASSERT_NE(CreateModeless(std::make_unique<SessionDlg>(&main)), nullptr);
        RunMessageLoop(main);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(session.TranscriptLines(),
              (std::vector<std::string>{"dialog SESSIONDLG open modeless", "dialog SESSIONDLG end 1"}));
}

}  // namespace
}  // namespace win::script
