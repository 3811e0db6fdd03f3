#include "diskview/selection_builder.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "diskview/file_list_line.h"

namespace diskview {

win::ItemData FileLineValue(store::FileRecord* record) { return reinterpret_cast<win::ItemData>(record); }

store::FileRecord* RecordOfLine(win::ItemData value) {
    if (value == DirectoryLineValue || value == 0) return nullptr;
    return reinterpret_cast<store::FileRecord*>(value);
}

bool BuildSelections(const win::ListBox::LineList& lines, FileSelection& files,
                     DirectorySelection& directories) {
    const bool anySelected =
        std::any_of(lines.begin(), lines.end(), [](const win::ListBox::Line& line) { return line.selected; });
    if (!anySelected) return false;

    // A list holds at most 32767 lines, so every number fits the 16-bit field.
    const std::size_t count = std::min<std::size_t>(lines.size(), std::numeric_limits<std::uint16_t>::max());
    bool inRun = false;
    for (std::size_t index = 0; index < count; ++index) {
        const win::ListBox::Line& line = lines[index];
        const auto number = static_cast<std::uint16_t>(index);
        if (line.data == DirectoryLineValue) {
            inRun = line.selected;
            if (line.selected) directories.Add(std::string(TextBeforeFirstTab(line.text)), number);
        } else if (inRun || line.selected) {
            files.Add(RecordOfLine(line.data), number);
        }
    }
    return true;
}

}  // namespace diskview
