#pragma once
// The view of a list box. The control decides the selection: a click, a drag,
// a double click and the keys become ListBox::UserSelect and UserDoubleClick
// calls with the Shift and Ctrl state, and the view paints the control's
// selection. Keys: Up, Down, PageUp, PageDown, Home and End move the caret
// (and select, except in multiple-selection lists and with Ctrl in extended
// ones); Space selects or toggles the caret line; a letter or digit goes to
// the next line starting with it. Other keys go on to the dialog.

#include <QListView>

#include "platform/win/list_box.h"

namespace win::qt {

class ListBoxModel;
class TabbedLineDelegate;

class ListBoxView : public QListView {
public:
    ListBoxView(ListBox& list, QWidget* parent);

    void Detach();
    ListBoxModel& Model() { return *model_; }
    TabbedLineDelegate& Delegate() { return *delegate_; }

    // The line with the focus frame; ListError when none.
    int CaretRow() const { return caret_; }
    // Takes the caret from the control (after its selection changed).
    void FollowControlCaret(bool scrollIntoView);
    // Lines that fit the view.
    int VisibleRows() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int RowAt(const QPoint& at) const;
    // Selects a line as the user did (Shift, Ctrl) and follows the control.
    void UserSelects(int row, bool shift, bool control);
    void MoveCaret(int row);

    ListBox* list_;
    ListBoxModel* model_;
    TabbedLineDelegate* delegate_;
    int caret_ = ListError;
    int dragRow_ = ListError;
};

}  // namespace win::qt
