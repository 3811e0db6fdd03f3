#pragma once
// The lines of a disk search handed to the Export command. The command
// stands on a floor above the searches (export/), so it installs itself
// here at start-up; until then, and in runs without it, the searches offer
// no Export.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win/window.h"
#include "store/byte_fields.h"

namespace search {

// Either the file records a file search's criterion accepts (never a
// deleted one), or the disks a disk search listed, by identifier, in the
// list's order.
struct LinesToExport {
    std::function<bool(store::ConstBytes record)> files;
    std::vector<std::int32_t> disks;
};

using LinesExporter = std::function<void(win::Window& owner, LinesToExport lines)>;

void InstallLinesExporter(LinesExporter exporter);
bool CanExportLines();
// Runs the installed exporter (nothing without one).
void ExportLines(win::Window& owner, LinesToExport lines);

}  // namespace search
