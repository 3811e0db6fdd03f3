#pragma once
// The drive bay at the foot of the main window: one small button per
// removable drive, showing what is in it (an image file's name, a device, or
// nothing). Its menu offers Insert (choose an image file; the chooser opens
// where the drive's last image was), the drive's recent images, the
// machine's floppy drives (floppy_devices.h) and Eject; an image file
// dropped onto a button goes into that drive. A floppy drive the desktop has
// mounted is offered to be unmounted through UDisks2. The windowing layer does not
// know the drive table; the program hands it these calls. Free of Qt, like
// qt_backend.h.

#include <functional>
#include <string>
#include <vector>

namespace win::qt {

struct DriveBayDrive {
    enum class Content { Empty, Image, Device };
    char letter = 'A';
    Content content = Content::Empty;
    std::string target;  // the image's or device's host path; "" when empty
};

struct DriveBayHandlers {
    // The removable drives, in letter order.
    std::function<std::vector<DriveBayDrive>()> drives;
    // Points a drive at an image file; false when it could not.
    std::function<bool(char letter, const std::string& hostPath)> insert;
    // Empties a drive; false when it could not.
    std::function<bool(char letter)> eject;
    // Where the chooser opens for a drive that never held an image here.
    std::string imageFolder;
    // The file that keeps the recent images ("": kept for this run only).
    std::string recentFile;
    // The folder of the drives' links ("": not watched). A link changed there
    // from outside (by hand, by another program) shows in the bay at once.
    std::string driveFolder;
};

// Sets the calls (an empty `drives` hides the bay) and shows the bay anew.
void SetDriveBayHandlers(DriveBayHandlers handlers);
// Shows the drives anew (after the program changed a drive itself).
void RefreshDriveBay();

// For the backend: the calls in force.
const DriveBayHandlers& CurrentDriveBayHandlers();

}  // namespace win::qt
