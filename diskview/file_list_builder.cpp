#include "diskview/file_list_builder.h"

#include "diskview/file_list_line.h"
#include "diskview/selection_builder.h"

namespace diskview {

std::vector<FileListEntry> FileListLines(const std::vector<store::FileRecord*>& records) {
    std::vector<FileListEntry> entries;
    entries.reserve(records.size() + 1);
    std::string currentDirectory;
    bool rootShown = false;
    for (store::FileRecord* record : records) {
        if (!record) continue;
        if (record->directory != currentDirectory) {
            currentDirectory = record->directory;
            entries.push_back({DirectoryLine(currentDirectory), DirectoryLineValue});
            if (currentDirectory.size() == RootDirectoryPath.size()) rootShown = true;
        }
        entries.push_back({FileLine(*record), FileLineValue(record)});
    }
    if (!rootShown) entries.insert(entries.begin(), {DirectoryLine(RootDirectoryPath), DirectoryLineValue});
    return entries;
}

bool AddFileListLines(win::ListBox& list, const std::vector<FileListEntry>& entries) {
    for (const FileListEntry& entry : entries) {
        if (list.InsertString(-1, entry.text, entry.value) < 0) return false;
    }
    return true;
}

}  // namespace diskview
