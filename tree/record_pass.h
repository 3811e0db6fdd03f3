#pragma once
// Inside the tree: one pass over a level's whole file that changes the
// records of one repository's descendants (deleting them, re-parenting them
// after a move) and rewrites each changed record in place at once.

#include "store/data_files.h"
#include "store/record_updating.h"

namespace tree::detail {

// `belongs(record)` picks the records; `change(record)` changes each one.
template <class Record, class Belongs, class Change>
void ChangeRecordsWhere(store::DataFile file, Belongs belongs, Change change) {
    store::UpdateEachRecord<Record>(store::GetDataFile(file), [&belongs, &change](Record& record) {
        if (!belongs(record)) return false;
        change(record);
        return true;
    });
}

}  // namespace tree::detail
