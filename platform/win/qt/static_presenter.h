#pragma once
// Static texts (LTEXT, CTEXT, RTEXT: wrapped at word boundaries, aligned as
// the statement says, shown as plain text; a left-aligned text too long for
// a control with room for one line takes the free room to its right
// (free_room.h), and what still does not fit ends in "..." and shows whole
// as the tool tip) and
// dialog icons (ICON: the named icon in its own size at the control's
// corner). A text's & mnemonic moves the focus to the control after it
// (SetBuddy); without one the & marks are taken out of the shown text.

#include <QPointer>

#include "platform/win/control.h"
#include "platform/win/qt/control_presenter.h"

class QLabel;

namespace win::qt {

class StaticPresenter : public ControlPresenter {
public:
    StaticPresenter(Control& control, DialogWidget& dialog, QWidget& parent);
    ~StaticPresenter() override;

    QWidget* Widget() const override;
    QWidget* FocusWidget() const override { return nullptr; }
    void Place() override;
    void Refresh(ControlChange what) override;

    bool HasMnemonic() const;
    // The widget the mnemonic gives the focus to.
    void SetBuddy(QWidget* buddy);

private:
    void ShowText();

    QPointer<QLabel> label_;
    bool icon_ = false;
    bool hasBuddy_ = false;
};

// A label text with the & marks of a mnemonic taken out ("&&" stays one "&").
QString WithoutMnemonic(const QString& text);

}  // namespace win::qt
