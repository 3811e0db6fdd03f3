#pragma once
// The lines of a list box as a Qt model, read
// straight from the control: the display text of each line and, for list
// boxes, whether it is selected. The presenter resets the model whenever
// the control's lines change.

#include <QAbstractListModel>

#include "platform/win/combo_box.h"
#include "platform/win/list_box.h"

namespace win::qt {

class ListBoxModel : public QAbstractListModel {
public:
    static constexpr int SelectedRole = Qt::UserRole + 1;

    explicit ListBoxModel(const ListBox& list, QObject* parent);

    void Detach();
    // The control's lines changed: every view reads them anew.
    void LinesChanged();
    // The selection changed: views repaint.
    void SelectionChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ListBox* list_;
};

}  // namespace win::qt
