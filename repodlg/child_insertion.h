#pragma once
// How the New Box and New Bin dialogs put a new child into the tree.

#include <memory>

#include "platform/win/win_types.h"
#include "store/data_files.h"

namespace tree {
class RepositoryNode;
}

namespace repodlg {

// False, after the level's message ("Error", a beep, the exclamation icon,
// OK), when the level's file is in an error state: no record may be made.
bool LevelFileWritable(store::DataFile file, win::StringId cannotWriteMessage);

// The new child joins its parent's children (unless they refuse its name).
// A parent shown expanded is collapsed, so that its next expansion shows the
// new child among the others.
void InsertNewChild(tree::RepositoryNode& parent, std::unique_ptr<tree::RepositoryNode> child);

// The parent's children shown at once: the parent expanded quietly and the
// main window repainted.
void ShowNewChildren(tree::RepositoryNode& parent);

}  // namespace repodlg
