/*
 * Holds the one installed exporter in a function-local static, made on first use and shared by the
 * three functions below.
 */
#include "search/lines_export.h"

namespace search {
namespace {

LinesExporter& Installed() {
    static LinesExporter exporter;
    return exporter;
}

}  // namespace

void InstallLinesExporter(LinesExporter exporter) { Installed() = std::move(exporter); }

bool CanExportLines() { return bool(Installed()); }

void ExportLines(win::Window& owner, LinesToExport lines) {
    if (Installed()) Installed()(owner, std::move(lines));
}

}  // namespace search
