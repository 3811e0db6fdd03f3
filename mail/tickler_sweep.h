#pragma once
// The reminders at start-up: every tickler of DWTICKLE.DAT that is not
// deleted and whose tickle date is today or earlier is shown in the Define
// Tickler dialog, one after the other in file order. A damaged record is
// passed over (told once, 5003) and the sweep goes on with the next one; the
// file is closed afterwards. A tickler whose disk is not out with it (left by
// a Send or Receive that a crash cut short between its two writes) is
// deleted on the way, shown or not.

namespace win {
class Window;
}

namespace mail {

void ShowDueTicklers(win::Window* mainWindow);

}  // namespace mail
