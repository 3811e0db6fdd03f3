#pragma once
// What deleting a repository does to the data files: the mailed-disk
// question with the removal of the mailed disks' tickler records, and the
// records of every level below the repository marked deleted, deepest level
// first (files, disks, bins, boxes). Each pass reads the level's whole file;
// the repository's own record is its node's to rewrite afterwards.

#include <cstdint>

#include "store/record_codes.h"

namespace tree {

class RepositoryNode;

// For a library, box or bin: every mailed disk below it; for a disk: the
// disk itself when it is mailed. The first time asks 95 "Mailed repository!
// Do you want to delete mailed repositories?" (caption "Warning!", a beep,
// the question icon, Yes/No, owned by the main window); after Yes the
// tickler record of every mailed disk found is marked deleted. DWTICKLE.DAT
// is opened for the pass and closed after it. False on No: nothing changed.
bool ConfirmMailedDeletion(const RepositoryNode& node);

// Marks deleted the records below the repository of `level` with that
// identifier: library: files, disks, bins, boxes; box: files, disks, bins;
// bin: files, disks; disk: files.
void DeleteDescendantRecords(store::Level level, std::int32_t identifier);

}  // namespace tree
