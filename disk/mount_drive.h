#pragma once
// Asking the user to mount a catalogued disk, and reading the drive chosen
// in a dialog of the View Disk family (View Disk, Destination Disk, Hard Disk
// Move/Copy).

#include <string>
#include <string_view>

#include "platform/win/dialog.h"
#include "platform/win/message_box.h"

namespace disk {

// "Please mount disk Letters (LETTERS)\non drive B.": the disk's name, its
// recorded label and the first character of the drive text.
std::string MountPromptText(std::string_view diskName, std::string_view label, std::string_view driveText);

// The box "Waiting for Disk Mount." with that text, OK and Cancel, no icon
// and no beep, owned by `owner`; returns the button pressed.
win::ButtonChoice ShowMountPrompt(const win::Window& owner, std::string_view diskName, std::string_view label,
                                  std::string_view driveText);

// What SelectMountDrive needs of a dialog of the View Disk family. The
// names are the interface's own so that a dialog class can take it on
// beside its own members.
class MountingDialog {
public:
    virtual ~MountingDialog() = default;
    // The dialog window, owner of the boxes.
    virtual win::Dialog& MountDialog() = 0;
    // Its drive selector.
    virtual win::ComboBox& MountDriveSelector() = 0;
    // Its drive text ("B"; "" before a choice).
    virtual const std::string& MountDriveText() const = 0;
    // Takes the chosen letter as the dialog's drive text and the list
    // position plus one as its drive number.
    virtual void TakeMountDrive(char letter, int driveNumber) = 0;
    // Marks the dialog as working with both disks in one drive.
    virtual void MarkSingleDrive() = 0;
    // Asks for the dialog's own disk on its drive (its PromptForDiskMount).
    virtual win::ButtonChoice PromptForOwnDisk() = 0;
};

// Reads `dialog`'s drive selector: with nothing selected, "Please select a
// drive to mount the disk on." (caption "Error", exclamation, after a beep)
// and no. Otherwise stores the letter and number in the dialog; when a source
// view is given and its drive text equals the dialog's (ignoring case), marks
// the source view single-drive and answers yes at once; else asks for the
// dialog's disk, Cancel answering no.
bool SelectMountDrive(MountingDialog* sourceView, MountingDialog& dialog);

}  // namespace disk
