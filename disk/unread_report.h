#pragma once
// The places of a floppy that a scan or an update could not read, and the
// one warning that tells the user about them.

#include <string>
#include <vector>

#include "platform/dos/dos_types.h"
#include "platform/win/win_types.h"

namespace win {
class Window;
}

namespace disk {

// A directory that could not be read, or not wholly, and the DOS error.
struct UnreadPlace {
    std::string directory;
    dos::DosError error = dos::error::None;
};

// One warning box (caption "Warning!", exclamation icon, a beep): the text
// of `heading`, then a line per place ("A:\SUB (DOS error 31)", a place
// named twice for one error once), the first few only and then how many
// more. Nothing when `places` is empty.
void ReportUnreadPlaces(const win::Window* owner, win::StringId heading, const std::vector<UnreadPlace>& places);

}  // namespace disk
