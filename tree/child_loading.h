#pragma once
// LoadChildren of the library, box and bin: the child level's whole file is
// read, and every active record that names the node as its owner becomes a
// child node with its children list, below the node.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "store/keep_deleted.h"
#include "store/record_reading.h"
#include "tree/children_list.h"
#include "tree/repository_node.h"
#include "tree/wait_cursor.h"

namespace tree {

template <class Child, class Record>
bool RepositoryNode::LoadChildNodes(store::RecordFile& file, std::int32_t Record::*ownerField) {
    WaitCursor wait;
    store::SetKeepDeleted(false);
    if (!children_) return false;
    std::size_t found = 0;
    std::vector<std::unique_ptr<RepositoryNode>> loaded;
    store::ForEachRecord<Record>(file, [this, &found, &loaded, ownerField](const Record& record) {
        if (record.*ownerField != Identifier()) return true;
        ++found;
        std::unique_ptr<Child> child = Child::Load(record);
        if (!child || !child->CreateChildList()) return true;
        child->SetParent(this);
        loaded.push_back(std::move(child));
        return true;
    });
    children_->InsertAll(std::move(loaded));
    GiveChildrenEntries();
    return found > 0;
}

}  // namespace tree
