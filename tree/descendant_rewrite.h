#pragma once
// After a box, bin or disk has moved: every active record below it in the
// lower levels' files takes the moved record's new ancestor identifiers
// (each file read from the start; positions stay).
//
//   box:  DWBIN.DAT, DWVOL.DAT, DWFILES.DAT  (library identifier)
//   bin:  DWVOL.DAT, DWFILES.DAT             (library and box identifiers)
//   disk: DWFILES.DAT                        (library, box and bin identifiers)

namespace tree {

class RepositoryNode;

void RewriteDescendantRecords(const RepositoryNode& moved);

}  // namespace tree
