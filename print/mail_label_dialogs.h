#pragma once
// The mail labels' two dialogs.
//
// MailLabelSetupDlg (MAILLABELSETUPDLG, "Set Up Mailing Labels", command 5):
// shows the saved stock, line format, country line and keep-labels choice;
// OK puts the checked ones into the working settings (the stock with its
// number across) and, with "Save Setup?" checked, into the saved ones too.
//
// EditMailLabelDlg (EDITMAILLABELDLG, "Edit Mail Label"): the five lines of
// a label with those too wide to print checked; Ok takes the edited lines
// back. It has no Cancel: closing it otherwise keeps the lines, and the
// printout shows it again while a line is too wide.

#include "platform/win/dialog.h"
#include "print/mail_label_format.h"

namespace print {

class MailLabelSetupDlg : public win::Dialog {
public:
    explicit MailLabelSetupDlg(win::Window* parent);

protected:
    void SetupWindow() override;
    void Ok() override;
};

class EditMailLabelDlg : public win::Dialog {
public:
    EditMailLabelDlg(win::Window* parent, int tooWideFlags, MailLabelLines& lines);

protected:
    void SetupWindow() override;
    void Ok() override;

private:
    int flags_;
    MailLabelLines& lines_;
};

// Command 5: runs the set-up dialog modally.
void RunMailLabelSetup(win::Window* mainWindow);

}  // namespace print
