#pragma once
// A list box (ListBoxView over the control's lines). Its height is cut to
// whole lines unless the style says NOINTEGRALHEIGHT; scroll bars show as
// the VSCROLL and HSCROLL styles allow; tab stops (dialog units of the
// dialog's font) and the horizontal extent come from the control.

#include <QPointer>

#include "platform/win/list_box.h"
#include "platform/win/qt/control_presenter.h"
#include "platform/win/qt/list_box_view.h"

namespace win::qt {

class ListBoxPresenter : public ControlPresenter {
public:
    ListBoxPresenter(ListBox& control, DialogWidget& dialog, QWidget& parent);
    ~ListBoxPresenter() override;

    QWidget* Widget() const override;
    ListBoxView* View() const { return view_; }
    void Detach() override;
    void Place() override;
    void Refresh(ControlChange what) override;

private:
    ListBox* List() const { return static_cast<ListBox*>(GetControl()); }

    QPointer<ListBoxView> view_;
};

}  // namespace win::qt
