#pragma once
// How long work goes on (a scan, an Update), shown at the right of the drive
// bay: the directory being read and the files found so far. Nothing shows
// for work that ends within about half a second; after that the text is
// painted at once, since the work keeps the event loop waiting. Free of Qt,
// like drive_bay.h.

#include <cstddef>
#include <string>

namespace win::qt {

// Notes that work reads `directory` with `filesFound` files found so far;
// the first call after an end starts the clock.
void ShowWorkProgress(const std::string& directory, std::size_t filesFound);
// The work ended: the progress goes away.
void EndWorkProgress();
// How long work runs before its progress shows (tests set 0).
void SetWorkProgressDelay(int milliseconds);

}  // namespace win::qt
