#pragma once
// The machine's floppy drives, for the drive bay: the built-in drives
// (/dev/fd0, /dev/fd1 ...) and removable USB block devices whose medium is a
// floppy's size (at most 2.88 MB), as sysfs describes them. And the check a
// device gets before a drive letter is pointed at it: a device the user may
// not read, one the desktop has mounted, or something that is no device at
// all is refused with a message saying which and what to do. The check
// never opens anything that is not a block device or a file, so it cannot
// hang on a pipe. Free of Qt.

#include <string>
#include <vector>

namespace win::qt {

struct FloppyDevice {
    std::string path;         // "/dev/fd0", "/dev/sdb"
    std::string description;  // "Floppy drive 0", "USB floppy drive TEAC FD-05PUB"
};

// Where the listing and the check look; tests point them at stand-ins.
struct DeviceFolders {
    std::string dev = "/dev";
    std::string sys = "/sys";
    std::string mounts = "/proc/self/mounts";
};

// The floppy drives, built-in ones first, each group in name order.
std::vector<FloppyDevice> ListFloppyDevices(const DeviceFolders& folders = {});

struct DeviceCheck {
    bool usable = false;
    std::string problem;        // what is wrong and what to do, when not usable
    std::string mountedSource;  // the device or partition the desktop mounted, when that is what is wrong
    std::string mountPoint;     // where it is mounted
};

// Whether a drive letter can hold the device at `path`.
DeviceCheck CheckFloppyDevice(const std::string& path, const DeviceFolders& folders = {});

}  // namespace win::qt
