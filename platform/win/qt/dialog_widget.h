#pragma once
// A dialog as a QDialog laid out from its template: the client area is the
// template's size in dialog units converted with the template font's base
// units, each control is placed at its converted rectangle and shown by its
// presenter. The toolkit's own ways of ending a dialog are switched off; the
// layer ends it.
//
// Keys: F1, Enter and Escape never reach the controls: they go through
// Dialog::UserKey (the message-filter hook first, then the default button
// or Cancel), except that Enter on a focused push button presses that
// button, as in the era. Up, Down, Left and Right on a button move the focus
// within its group (from a GROUP control to the next), checking an auto radio
// button they land on. Tab and Shift+Tab go round the TABSTOP controls in
// template order. Keys the controls leave alone go to Dialog::UserKey too;
// a letter none of them used, typed while a button has the focus, works as
// a mnemonic without Alt, as in the era.
//
// Size: a dialog is as large as its template, except that one whose template
// holds a list box may be made larger by the user: the largest list box
// grows with the dialog, and the controls to its right and below it move
// with the right and bottom edges. The layer never learns of it: the
// dialog's window rectangle and its controls' rectangles stay the template's.
//
// Place: where the layer puts it, except that a dialog placed partly off the
// screen comes in far enough to show whole (the layer then learns the place
// as it learns of a move by the user).

#include <QDialog>
#include <map>
#include <memory>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/qt/window_presenter.h"

namespace win::qt {

class ControlPresenter;

class DialogWidget : public QDialog, public WindowPresenter {
public:
    DialogWidget(Dialog& dialog, QWidget* owner);
    ~DialogWidget() override;

    QWidget* TopWidget() override { return this; }
    void Detach() override;
    void Changed(WindowChange what) override;
    void Invalidate(std::optional<Rect> rect, bool erase) override;
    bool HasInvalid() const override { return false; }
    void PaintInvalid() override {}
    void PaintNow() override { repaint(); }

    // Shows the dialog for the first time and gives the focus to the
    // dialog's focus control.
    void ShowFirstTime();
    void ControlChanged(Control& control, ControlChange what);

    // nullptr once detached.
    Dialog* GetDialog() const { return dialog_; }
    // The first control's presenter with that id.
    ControlPresenter* PresenterOf(ControlId id) const;
    // The presenter of that very control (texts share the id -1).
    ControlPresenter* PresenterFor(const Control& control) const;
    // The base units the layout was made with.
    Size BaseUnits() const { return baseUnits_; }
    // Whether the user may make the dialog larger than its template.
    bool IsResizable() const { return stretchId_ != 0; }
    // Where a control placed at `placed` (its template rectangle in pixels)
    // is shown in the dialog's present size.
    QRect Stretched(const QRect& placed, ControlId id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public:
    // Switched off: only the layer ends a dialog.
    void accept() override {}
    void reject() override {}
    void done(int) override {}

private:
    void BuildControls();
    void ChainTabOrder();
    void ConnectMnemonics();
    void ApplyShowState();
    void ApplyGeometry();
    // F1, Enter and Escape; `focused` is the control with the focus, if any.
    void DialogKey(const KeyInput& key, ControlPresenter* focused);
    bool MoveInGroup(const ControlPresenter& from, bool forward);
    // Acts on the control whose label marks `letter`; false when none does.
    bool TriggerMnemonic(QChar letter);

    Dialog* dialog_;
    std::vector<std::unique_ptr<ControlPresenter>> presenters_;
    std::map<const QObject*, ControlPresenter*> byWidget_;
    Size baseUnits_;
    ControlId stretchId_ = 0;  // the list box that grows; 0: the dialog keeps its size
    QSize templateSize_;
    QSize growth_;  // how much larger than its template the user made it
    bool hasCaption_ = true;
    bool applying_ = false;
    bool stateChanging_ = false;  // inside the toolkit's own change of the show state
};

}  // namespace win::qt
