#include "disk/medium_watch.h"

#include "platform/dos/dos.h"

namespace disk {

MediumWatch::MediumWatch(char driveLetter) : drive_(driveLetter) {
    // The identity taken is that of the floppy in the drive now, not of one
    // a drive that cannot report a swap still keeps in its caches.
    dos::VerifyMedium(drive_);
    same_ = dos::GetMediumIdentity(drive_, identity_) == dos::error::None;
}

bool MediumWatch::StillSame() {
    if (!same_) return false;
    std::uint64_t now = 0;
    same_ = dos::GetMediumIdentity(drive_, now) == dos::error::None && now == identity_;
    return same_;
}

bool MediumWatch::StillSameAfterPrompt() {
    if (same_) dos::VerifyMedium(drive_);
    return StillSame();
}

}  // namespace disk
