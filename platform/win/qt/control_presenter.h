#pragma once
// The widget of one dialog control. The control object holds the state; its
// presenter shows it (Refresh, for each announced change) and hands the
// user's input back through the control's User... calls. After the dialog is
// destroyed the presenter is detached and its control is never touched
// again (a User... call may end the dialog, so each checks afterwards).

#include <QRect>
#include <memory>

#include "platform/win/control.h"

class QWidget;

namespace win::qt {

class DialogWidget;

class ControlPresenter {
public:
    ControlPresenter(Control& control, DialogWidget& dialog);
    virtual ~ControlPresenter();
    ControlPresenter(const ControlPresenter&) = delete;
    ControlPresenter& operator=(const ControlPresenter&) = delete;

    // nullptr once detached.
    Control* GetControl() const { return control_; }
    ControlId Id() const { return id_; }
    virtual QWidget* Widget() const = 0;
    // The widget that takes the keyboard focus for the control (the widget
    // itself; nullptr for controls that never take it).
    virtual QWidget* FocusWidget() const { return Widget(); }

    virtual void Detach() { control_ = nullptr; }
    // Places the widget at the control's rectangle (dialog units converted).
    virtual void Place();
    // That rectangle in pixels of the dialog's client area, kept in bounds, moved
    // or grown with a dialog the user made larger.
    QRect PlacedRect() const;
    // Shows every part of the state.
    void RefreshAll();
    // Shows what changed; the base shows Enabled and Visible.
    virtual void Refresh(ControlChange what);

protected:
    DialogWidget& Dialog() const { return dialog_; }

private:
    Control* control_;
    ControlId id_;
    DialogWidget& dialog_;
};

// A rectangle with its place and size kept within a large screen's reach.
QRect BoundedRect(const QRect& rect);

// The presenter of a control kind, with its widget made as a child of `parent`.
std::unique_ptr<ControlPresenter> MakeControlPresenter(Control& control, DialogWidget& dialog, QWidget& parent);

}  // namespace win::qt
