#pragma once
// Print Disk Labels (main-window commands 8 and 162): every queued label is
// printed, then the queue is deleted and the command grayed.

namespace win {
class FrameWindow;
}

namespace print {

void PrintDiskLabels(win::FrameWindow& mainWindow);

}  // namespace print
