#include "platform/win/qt/list_box_model.h"

#include "platform/win/qt/qt_text.h"

namespace win::qt {

ListBoxModel::ListBoxModel(const ListBox& list, QObject* parent) : QAbstractListModel(parent), list_(&list) {}

void ListBoxModel::Detach() {
    beginResetModel();
    list_ = nullptr;
    endResetModel();
}

void ListBoxModel::LinesChanged() {
    beginResetModel();
    endResetModel();
}

void ListBoxModel::SelectionChanged() {
    const int rows = rowCount();
    if (rows > 0) emit dataChanged(index(0), index(rows - 1), {SelectedRole});
}

int ListBoxModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !list_) return 0;
    return list_->Count();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (!list_ || !index.isValid() || index.row() < 0 || index.row() >= list_->Count()) return QVariant();
    const ListBox::Line& line = list_->Lines()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return ToQString(line.text);
    case SelectedRole: return line.selected;
    default: return QVariant();
    }
}

}  // namespace win::qt
