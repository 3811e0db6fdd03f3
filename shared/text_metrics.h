#pragma once
// The text metrics of the main window's display context, shared with the
// dialogs that size their lists by the average and widest character. Read at
// start-up and again on every font change.

#include "platform/win/text_metrics.h"

namespace shared {

class MainWindow;

const win::TextMetrics& MainWindowTextMetrics();
// Reads the metrics of the window's font into the shared ones.
void ReadMainWindowTextMetrics(const MainWindow& window);

}  // namespace shared
