#pragma once
// An edit field: a QLineEdit, or a QPlainTextEdit for MULTILINE edits (the
// layer's "\r\n" line breaks shown as lines). What the user types becomes
// EditControl::UserType (which sets the modified flag and may cut the text to
// the limit or make it upper case); the widget then shows the control's text
// at once, so a character beyond the limit never shows. The widget has no
// limit of its own: the program may set a longer text than the user may type.
// A read-only edit without BORDER shows as plain text on the dialog.

#include <QPointer>

#include "platform/win/edit_control.h"
#include "platform/win/qt/control_presenter.h"

class QLineEdit;
class QPlainTextEdit;

namespace win::qt {

class EditPresenter : public ControlPresenter {
public:
    EditPresenter(EditControl& control, DialogWidget& dialog, QWidget& parent);
    ~EditPresenter() override;

    QWidget* Widget() const override;
    void Refresh(ControlChange what) override;

private:
    EditControl* Edit() const { return static_cast<EditControl*>(GetControl()); }
    void LineEdited(const QString& text);
    void PlainTextChanged();
    void ShowText();
    void ShowReadOnly();

    QPointer<QLineEdit> line_;
    QPointer<QPlainTextEdit> plain_;
    bool showing_ = false;
};

// The layer's multi-line text ("\r\n") as the widget's ("\n"), and back.
QString LinesForWidget(const std::string& text);
std::string LinesForLayer(const QString& text);

}  // namespace win::qt
