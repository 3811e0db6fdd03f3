#pragma once
// Lines with tabs, as list boxes with USETABSTOPS show them: a tab moves the
// text on to the next tab stop to the right of where the text has reached.
// Stops are set in dialog units (horizontal: a quarter of the average
// character width); none set means a stop every 32 units, one set means a
// stop every that many units, several are taken as they are, and beyond the
// last one the stops go on every 32 units.

#include <QString>
#include <functional>
#include <vector>

namespace win::qt {

// Dialog units of the list box's tab stops to pixels.
std::vector<int> TabStopPixels(const std::vector<int>& dialogUnits, int baseUnitWidth);

// The next stop to the right of `x` (pixels). `defaultStep` (pixels) is the
// distance of the stops when none or beyond the last are set.
int NextTabStop(int x, const std::vector<int>& stops, int defaultStep);

struct TabbedPiece {
    QString text;
    int x = 0;  // pixels from the line's start
};

// Splits a line at its tabs and places each piece; `width` measures a piece.
std::vector<TabbedPiece> LayOutTabbedLine(const QString& line, const std::vector<int>& stops, int defaultStep,
                                          const std::function<int(const QString&)>& width);

}  // namespace win::qt
