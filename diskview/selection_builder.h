#pragma once
// Building a View Disk dialog's selections from its file list, line by line
// from the top. A selected directory line adds a directory item and opens a
// run: every file line after it joins the file selection, selected or not,
// until a directory line that is not selected ends the run (a selected one
// opens the next run). Outside a run only selected file lines join. Files of
// subdirectories therefore join only when their own directory line is
// selected too.
//
// A file line's item value is its record (store::FileRecord*); a directory
// line's is DirectoryLineValue.

#include <vector>

#include "diskview/directory_selection.h"
#include "diskview/file_selection.h"
#include "platform/win/list_box.h"

namespace diskview {

// The list item value of a file line for its record, and back.
win::ItemData FileLineValue(store::FileRecord* record);
store::FileRecord* RecordOfLine(win::ItemData value);

// Adds the items of `lines` to both selections (which the caller has
// emptied). Returns false, adding nothing, when no line is selected.
bool BuildSelections(const win::ListBox::LineList& lines, FileSelection& files,
                     DirectorySelection& directories);

}  // namespace diskview
