/*
 * Keeps one shared set of metrics; when the window yields no measuring context, the previous
 * values stay in force.
 */
#include "shared/text_metrics.h"

#include "shared/main_window.h"

namespace shared {
namespace {

win::TextMetrics g_metrics;

}  // namespace

const win::TextMetrics& MainWindowTextMetrics() { return g_metrics; }

void ReadMainWindowTextMetrics(const MainWindow& window) {
    if (const auto context = window.MeasuringContext()) g_metrics = context->GetTextMetrics();
}

}  // namespace shared
