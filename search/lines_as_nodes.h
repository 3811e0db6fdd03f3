#pragma once
// The list printing reads each line's item value as the node it shows. A
// search whose item values are its own entries (found_disks.h,
// found_repositories.h) lends the list their nodes while it prints:
//
//   const LinesAsNodes printed(Found(), &FoundDisks::LineNode);
//   PrintList(kind);

#include <vector>

#include "platform/win/list_box.h"
#include "tree/repository_node.h"

namespace search {

class LinesAsNodes {
public:
    // The node a line shows, nullptr for none.
    using LineNodeOf = tree::RepositoryNode* (*)(const win::ListBox& list, int index);

    // For its lifetime each line's item value is its node (0 for none); the
    // entries come back afterwards.
    LinesAsNodes(win::ListBox& list, LineNodeOf lineNode);
    ~LinesAsNodes();
    LinesAsNodes(const LinesAsNodes&) = delete;
    LinesAsNodes& operator=(const LinesAsNodes&) = delete;

private:
    win::ListBox& list_;
    std::vector<win::ItemData> entries_;
};

}  // namespace search
