#pragma once
// The lines of a View Disk dialog's file list for a disk's records, taken in
// the disk's order (by directory, then name): a directory line wherever the
// directory changes, then the file's line. The root line comes first even
// when every file lies in a subdirectory; a disk without records shows the
// root line alone.

#include <string>
#include <vector>

#include "platform/win/list_box.h"
#include "store/file_record.h"

namespace diskview {

struct FileListEntry {
    std::string text;
    win::ItemData value = 0;  // DirectoryLineValue, or the record (FileLineValue)
    friend bool operator==(const FileListEntry&, const FileListEntry&) = default;
};

std::vector<FileListEntry> FileListLines(const std::vector<store::FileRecord*>& records);

// Adds the entries to the end of a list, in order; returns false when the
// list refused a line (it is full).
bool AddFileListLines(win::ListBox& list, const std::vector<FileListEntry>& entries);

}  // namespace diskview
