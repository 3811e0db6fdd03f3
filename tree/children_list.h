#pragma once
// The children of a library, box or bin: their nodes, owned by the list and
// kept in name order (compared without regard to case).
//
// A list read from the files admits equal names: two boxes of one name in
// DWBOX.DAT both show. The list of a repository made new in this run does
// not: a child whose name equals one already there (ignoring case) is refused,
// so it shows only after the next start, when the list is read from the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tree {

class RepositoryNode;

enum class EqualNames { Admitted, Refused };

class ChildrenList {
public:
    explicit ChildrenList(EqualNames equalNames) : equalNames_(equalNames) {}
    ~ChildrenList();
    ChildrenList(const ChildrenList&) = delete;
    ChildrenList& operator=(const ChildrenList&) = delete;

    EqualNames EqualNameRule() const { return equalNames_; }
    bool IsEmpty() const { return nodes_.empty(); }
    std::size_t Count() const { return nodes_.size(); }
    // The k-th child in name order (from 0).
    RepositoryNode& At(std::size_t index) const { return *nodes_[index]; }
    RepositoryNode& Last() const { return *nodes_.back(); }
    bool Contains(const RepositoryNode* node) const;

    // Takes the node at its place in name order (after the children of an
    // equal name). When the list refuses equal names and one is there, the
    // node is destroyed and nullptr returned; else the node is returned.
    RepositoryNode* Insert(std::unique_ptr<RepositoryNode> node);
    // Takes the nodes as Insert would, one after the other, in one merge.
    void InsertAll(std::vector<std::unique_ptr<RepositoryNode>> nodes);
    // Takes the node out and hands it back (nullptr when it is not here).
    std::unique_ptr<RepositoryNode> Remove(const RepositoryNode* node);
    // Takes out the first child whose record lies at `position`.
    std::unique_ptr<RepositoryNode> RemoveByPosition(std::int32_t position);
    // Destroys every child, from the last to the first.
    void DestroyAll();

private:
    EqualNames equalNames_;
    std::vector<std::unique_ptr<RepositoryNode>> nodes_;
};

}  // namespace tree
