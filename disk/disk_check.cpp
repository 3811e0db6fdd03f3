#include "disk/disk_check.h"

#include <cctype>

#include "disk/current_place.h"
#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "disk/disk_node.h"
#include "disk/volume_label.h"
#include "platform/dos/dos.h"

namespace disk {
namespace {

enum class Outcome { Passed, Failed, Again };

Outcome CheckOnce(const std::string* recordedLabel, char drive, const win::Window* owner) {
    const std::string root = std::string(1, drive) + ":\\";
    // The user may just have put another floppy in, in a drive that cannot tell.
    if (drive != 0) dos::VerifyMedium(drive);
    if (drive == 0 || dos::ChangeDirectory(root) != dos::error::None) {
        ShowDiskMessage(owner, message::NoDiskMounted, message::CaptionInvalidDisk, win::BoxButtons::Ok,
                        win::BoxIcon::Stop);
        return Outcome::Failed;
    }
    dos::FindState search;
    if (dos::FindFirst(root + "*.*", dos::attribute::VolumeLabel, search) != dos::error::None) {
        const win::ButtonChoice choice = ShowDiskMessage(owner, message::LabelNeeded, message::CaptionNeedsLabel,
                                                         win::BoxButtons::OkCancel, win::BoxIcon::Stop);
        return choice == win::ButtonChoice::Ok ? Outcome::Again : Outcome::Failed;
    }
    if (recordedLabel && LabelFromVolumeEntry(search.entry.name) != *recordedLabel) {
        ShowDiskMessage(owner, message::LabelDiffers, message::CaptionInvalidDisk, win::BoxButtons::Ok,
                        win::BoxIcon::Stop);
        return Outcome::Failed;
    }
    return Outcome::Passed;
}

}  // namespace

bool CheckLabelInDrive(const std::string* recordedLabel, std::string_view driveText, const win::Window* owner) {
    const char drive = driveText.empty() ? 0 : char(std::toupper(static_cast<unsigned char>(driveText[0])));
    const bool isLetter = drive >= 'A' && drive <= 'Z';
    const CurrentPlace place(isLetter ? drive : 0);
    Outcome outcome;
    do {
        outcome = CheckOnce(recordedLabel, isLetter ? drive : 0, owner);
    } while (outcome == Outcome::Again);
    place.Restore();
    return outcome == Outcome::Passed;
}

bool CheckDiskInDrive(const DiskNode* disk, std::string_view driveText, const win::Window* owner) {
    return CheckLabelInDrive(disk ? &disk->Label() : nullptr, driveText, owner);
}

}  // namespace disk
