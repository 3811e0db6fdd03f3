#pragma once
// RepositoryNode: the in-memory object of one library, box, bin or disk, and
// at the same time the record of its level's data file. Nodes form a tree:
// the LibraryCollection holds the libraries, every library, box and bin holds
// its children (loaded from the child level's file the first time they are
// needed). A node shown in the RepositoryList points to its ListEntry.
//
// The ten virtual operations, in their order, are the same for every level;
// the disk node (disk/disk_node.h, a DiskLeaf of disk_leaf.h) overrides the
// first two and adds its own after them. The level classes are LibNode,
// BoxNode and BinNode (lib_node.h ...).
//
// Every operation that needs the list (expanding, collapsing, counting what
// is shown) does nothing of that part when no RepositoryList exists.
//
// Floor 3: tree/ stands on shared/, store/ and platform/. What it needs of the
// disks its bins hold it asks of the disk leaf (disk_leaf.h), and what it
// tells the open views goes through deleted_disk_views.h: it includes nothing
// of the floors above.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "store/record_codes.h"
#include "store/repository_head.h"

namespace store {
class RecordFile;
}

namespace win {
class Window;
}

namespace tree {

class ChildrenList;
struct ListEntry;

// An ancestor identifier a node does not have (a library's library, ...).
inline constexpr std::int32_t NoIdentifier = -1;

enum class DeleteOutcome {
    Deleted,
    Refused,  // No to the mailed-repository question: nothing changed
};

class RepositoryNode {
public:
    RepositoryNode(const RepositoryNode&) = delete;
    RepositoryNode& operator=(const RepositoryNode&) = delete;

    // 1. Releases the children, the entry and the node; a dirty node writes
    // its record first.
    virtual ~RepositoryNode();
    // 2. Shows the children below the node's entry. Nothing happens without
    // an entry, with the entry expanded already, or without a children list.
    // An empty list is loaded from the file; when that finds none, the
    // level's notice (41-44) is shown unless `quiet`, and the node stays
    // collapsed. The entries below move down by a row per child (shiftAll)
    // or by one row.
    virtual void Expand(bool shiftAll, bool quiet);
    // 3. Deletes the node and everything below it: the mailed-repository
    // question (95) first, then the records of every lower level and the
    // node's own, deepest first; a failed rewrite of its record is shown
    // once. With `listOnly` (a View dialog deletes its copy of a child) the
    // caller owns the node and releases it; the tree's node of the same
    // record leaves the tree. Otherwise the node leaves its parent's list
    // and the RepositoryList, the entries below move up a row, and it is
    // destroyed before Delete returns Deleted. Either way the other copies of
    // what was deleted go too (DropDeletedNodes, record_copies.h). A node
    // whose record was deleted meanwhile through another copy touches no file.
    virtual DeleteOutcome Delete(bool listOnly);
    // 4. Removes the children's entries (collapsing them first); a bin's disks
    // also release their file lists. The entries below move up a row per
    // child, one row less with `keepOne` (a child was just added that has no
    // entry yet).
    virtual void Collapse(bool keepOne);
    // 5. Recounts the entries shown below the node, at any depth.
    virtual void CountShown();
    // 6. Reads the children from the child level's file (a disk: its file
    // records) and gives each an entry below the node's; true when at least
    // one was found. Shows the wait cursor meanwhile.
    virtual bool LoadChildren();
    // 7. Copies the node's ancestor identifiers into its children, down the
    // whole loaded tree. Only memory changes; the move rewrites the records.
    virtual void PropagateIds();
    // 8. Opens the node's View dialog for the calling window.
    virtual void View(win::Window* caller) = 0;
    // 9. Makes the empty children list (admitting equal names); false, after
    // message 8, when it cannot be made.
    virtual bool CreateChildList();
    // 10. Rewrites the record at its position; a failure shows 96-99 and the
    // node keeps its values. True on success. The node is one in-memory copy
    // of its record among others (store/record_copy.h): only the fields it
    // changed since it last read or wrote the record are written, the others
    // keep what the file holds now, and the node then holds the record as
    // written; a node whose record was deleted meanwhile writes nothing.
    virtual bool WriteBack() = 0;
    // Takes what the file holds now for every field the node did not change
    // (another copy's writes, the records rewritten when an ancestor moved),
    // without writing; a move calls it before it gives the node new ancestors.
    virtual void CatchUpWithFile() = 0;
    // True when the node's record was deleted since the node read or wrote
    // it: through another copy, or with a repository above it.
    virtual bool IsGone() const = 0;

    // ---- the stored head -------------------------------------------------
    std::int32_t Identifier() const { return head_.identifier; }
    store::Level Level() const { return store::Level(head_.level); }
    store::RecordStatus Status() const { return head_.status; }
    void SetStatus(store::RecordStatus status) { head_.status = status; }
    std::int32_t Position() const { return head_.position; }
    const std::string& Name() const { return head_.name; }
    // At most 20 characters are kept.
    void SetName(std::string_view name);
    const std::string& Comment() const { return head_.comment; }
    // At most 50 characters are kept.
    void SetComment(std::string_view comment);
    std::uint8_t Colour() const { return head_.colour; }
    void SetColour(std::uint8_t colour) { head_.colour = colour; }
    const store::RepositoryHead& Head() const { return head_; }

    // ---- ancestors -------------------------------------------------------
    // The stored identifier of the node's ancestor at `level` (Library, Box
    // or Bin); NoIdentifier when the node has none there.
    virtual std::int32_t OwnerId(store::Level level) const;
    // Sets the stored identifier of the ancestor at `level`; ignored for a
    // level the node has no ancestor at.
    virtual void SetOwnerId(store::Level level, std::int32_t identifier);
    // True when the stored identifiers place the node below `ancestor`.
    bool DescendsFrom(const RepositoryNode& ancestor) const;
    // Takes `parent`'s ancestor identifiers and `parent`'s own identifier as
    // the node's ancestors (memory only; the caller writes the record).
    void TakeAncestorsFrom(const RepositoryNode& parent);

    // ---- what is not stored ----------------------------------------------
    ChildrenList* Children() const { return children_.get(); }
    bool HasChildren() const;
    ListEntry* Entry() const { return entry_; }
    void SetEntry(ListEntry* entry) { entry_ = entry; }
    int ShownCount() const { return shownCount_; }
    RepositoryNode* Parent() const { return parent_; }
    void SetParent(RepositoryNode* parent) { parent_ = parent; }
    bool IsDirty() const { return dirty_; }
    void SetDirty(bool dirty) { dirty_ = dirty; }

    // Disposes the node's entry (collapsing it first when expanded) and
    // clears the reference; nothing without an entry.
    void DisposeEntry();

    // A number no other node of this run has had: with the node's address
    // it tells a node from a later one made at the same address.
    std::uint64_t Serial() const { return serial_; }

protected:
    explicit RepositoryNode(store::Level level);

    // The Init steps common to the levels: memory check (ConfirmLowMemory),
    // the fields, the children list for levels 1-3 (refusing equal names),
    // the identifier and position of the new record. False when the node
    // cannot be made.
    bool InitNew(std::string_view name, std::string_view comment, std::uint8_t colour);
    // The destructor's steps for a level class, run from its own destructor
    // (so that Collapse and WriteBack still reach the level's versions).
    void ReleaseNode();
    // Makes the children list with the given rule on equal names; false,
    // after message 8, when it cannot be made.
    bool MakeChildList(bool equalNamesAdmitted);
    // The entries of the children just loaded, in list order, below the
    // node's entry.
    void GiveChildrenEntries();
    // LoadChildren of a library, box or bin (child_loading.h): the records of
    // `file` whose `ownerField` holds the node's identifier become its
    // children. True when at least one was found.
    template <class Child, class Record>
    bool LoadChildNodes(store::RecordFile& file, std::int32_t Record::*ownerField);

    store::RepositoryHead head_;
    std::unique_ptr<ChildrenList> children_;

private:
    ListEntry* entry_ = nullptr;
    int shownCount_ = 0;
    RepositoryNode* parent_ = nullptr;
    bool dirty_ = false;
    std::uint64_t serial_;
};

}  // namespace tree
