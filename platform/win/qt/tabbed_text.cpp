#include "platform/win/qt/tabbed_text.h"

#include <algorithm>

namespace win::qt {

std::vector<int> TabStopPixels(const std::vector<int>& dialogUnits, int baseUnitWidth) {
    std::vector<int> pixels;
    pixels.reserve(dialogUnits.size());
    for (const int units : dialogUnits) pixels.push_back(units * baseUnitWidth / 4);
    return pixels;
}

int NextTabStop(int x, const std::vector<int>& stops, int defaultStep) {
    const int step = std::max(defaultStep, 1);
    if (stops.size() == 1 && stops.front() > 0) return (x / stops.front() + 1) * stops.front();
    if (stops.size() > 1) {
        for (const int stop : stops) {
            if (stop > x) return stop;
        }
    }
    return (x / step + 1) * step;
}

std::vector<TabbedPiece> LayOutTabbedLine(const QString& line, const std::vector<int>& stops, int defaultStep,
                                          const std::function<int(const QString&)>& width) {
    std::vector<TabbedPiece> pieces;
    int x = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype tab = line.indexOf(u'\t', start);
        const QString text = line.mid(start, tab < 0 ? -1 : tab - start);
        if (!text.isEmpty()) pieces.push_back({text, x});
        if (tab < 0) break;
        x = NextTabStop(x + (text.isEmpty() ? 0 : width(text)), stops, defaultStep);
        start = tab + 1;
    }
    return pieces;
}

}  // namespace win::qt
