#include "app/text_metrics.h"

#include "app/main_window.h"

namespace app {
namespace {

win::TextMetrics g_metrics;

}  // namespace

const win::TextMetrics& MainWindowTextMetrics() { return g_metrics; }

void ReadMainWindowTextMetrics(const MainWindow& window) {
    if (const auto context = window.MeasuringContext()) g_metrics = context->GetTextMetrics();
}

}  // namespace app
