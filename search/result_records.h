#pragma once
// The records the lines of the mailed-disk search show (the disk searches
// keep theirs in found_disks.h, the repository searches in
// found_repositories.h): each line's item value is a node read from the
// data files for the search and owned here, never a node of the repository
// tree. The nodes only describe what was found: nothing writes them back,
// and View opens the tree's own node of the repository.

#include <memory>
#include <vector>

#include "platform/win/list_box.h"
#include "tree/repository_node.h"

namespace search {

class ResultRecords {
public:
    ResultRecords() = default;
    ResultRecords(const ResultRecords&) = delete;
    ResultRecords& operator=(const ResultRecords&) = delete;

    // Keeps the node for the lines; returns it.
    tree::RepositoryNode* Keep(std::unique_ptr<tree::RepositoryNode> node);
    // Adds a line showing a node kept here; the list's code (an index, or
    // ListError / ListNoSpace when it refused the line).
    static int AddLine(win::ListBox& list, std::string_view text, tree::RepositoryNode* node);
    // The node a line shows, nullptr when it shows none.
    static tree::RepositoryNode* LineNode(const win::ListBox& list, int index);

    // Empties the list and releases every node, each once.
    void Release(win::ListBox& list);
    bool Empty() const { return nodes_.empty(); }

private:
    std::vector<std::unique_ptr<tree::RepositoryNode>> nodes_;
};

}  // namespace search
