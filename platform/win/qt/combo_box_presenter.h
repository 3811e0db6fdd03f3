#pragma once
// A drop-down list (COMBOBOX): a QComboBox without typing, filled with the
// control's entries. The template's height is that of the open list, which
// drops below the box (control_style.h) and shows as many entries as fit
// that height, with a scroll bar for the rest; the closed box is as tall as
// the toolkit's combo box. Choosing an entry (by
// mouse or keys) runs ComboBox::UserSelect; the box then shows the control's
// selection.

#include <QPointer>

#include "platform/win/combo_box.h"
#include "platform/win/qt/control_presenter.h"

class QComboBox;

namespace win::qt {

class ComboBoxPresenter : public ControlPresenter {
public:
    ComboBoxPresenter(ComboBox& control, DialogWidget& dialog, QWidget& parent);
    ~ComboBoxPresenter() override;

    QWidget* Widget() const override;
    void Place() override;
    void Refresh(ControlChange what) override;

private:
    ComboBox* Combo() const { return static_cast<ComboBox*>(GetControl()); }
    void Chosen(int index);
    void ShowEntries();
    void ShowSelection();

    QPointer<QComboBox> box_;
};

}  // namespace win::qt
