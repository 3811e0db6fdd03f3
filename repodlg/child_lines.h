#pragma once
// LoadLines of the library, box and bin views: every record of the child
// level's file that names the viewed node as its owner becomes a line.

#include <cstdint>

#include "repodlg/view_repository_dialog.h"
#include "store/record_reading.h"
#include "tree/repository_node.h"

namespace repodlg {

template <class Child, class Record>
void ViewRepositoryDlg::AddLinesFrom(store::RecordFile& file, std::int32_t Record::*ownerField) {
    const std::int32_t owner = node_.Identifier();
    store::ForEachRecord<Record>(file, [this, owner, ownerField](const Record& record) {
        if (record.*ownerField == owner) AddLine(Child::Load(record));
        return true;
    });
}

}  // namespace repodlg
