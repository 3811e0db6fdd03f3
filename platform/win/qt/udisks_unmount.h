#pragma once
// Unmounting a floppy the desktop mounted, the way the desktop's own disk
// tools do it: through UDisks2 on the system bus, which asks the user for
// leave where its policy wants that. Free of Qt in its interface.

#include <string>

namespace win::qt {

struct UnmountOutcome {
    bool unmounted = false;
    std::string problem;  // why not, when not
};

// Unmounts the file system on `device` ("/dev/sdb", "/dev/sdb1").
UnmountOutcome UnmountThroughUDisks(const std::string& device);

}  // namespace win::qt
