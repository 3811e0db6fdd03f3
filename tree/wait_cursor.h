#pragma once
// The hourglass for a long step: shown while the object lives, and the
// cursor that was current before (the move's cross, say) put back after.

#include "platform/win/cursor.h"

namespace tree {

class WaitCursor {
public:
    WaitCursor() : previous_(win::SetCursor(win::Cursor::Wait())) {}
    ~WaitCursor() { win::SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    win::Cursor previous_;
};

}  // namespace tree
