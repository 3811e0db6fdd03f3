#pragma once
// The repository tree's side of the rule for in-memory copies of a record
// (store/record_copy.h): the tree's node is one copy among others (view
// dialogs, search lines), and
//
// - it takes what another copy wrote: every node's WriteBack hands the record
//   as written to the tree's node of the same record (TreeNodeOf), so the
//   main window shows the newest name, and a View Disk opened from the tree
//   the newest capacity;
// - it leaves the tree when its record was deleted through another copy
//   (or with its parent): RepositoryNode::Delete calls DropDeletedNodes at
//   its end; code that deletes repository records without a node calls it
//   once its deletion is over.
//
// A deleted node never writes itself again in the meantime: its record
// copy answers Gone.

namespace tree {

class RepositoryNode;

// The node of the repository tree that holds the same record as `copy`
// (found by the record's ancestor identifiers, then its position), or nullptr
// when none is loaded or it was deleted meanwhile. May be `copy` itself.
RepositoryNode* TreeNodeOf(const RepositoryNode& copy);

// Takes every node whose record was deleted meanwhile out of the tree, with
// everything below it: its entry leaves the repository list (the entries
// below move up), its parent is shown collapsed when nothing is left in it,
// and the node is destroyed (a disk's open views close without saving).
// The View Disk dialogs of other copies of deleted disks close too.
void DropDeletedNodes();

}  // namespace tree
