#include "disk/medium_watch.h"

#include "platform/dos/dos.h"

namespace disk {

MediumWatch::MediumWatch(char driveLetter) : drive_(driveLetter) {
    same_ = dos::GetMediumIdentity(drive_, identity_) == dos::error::None;
}

bool MediumWatch::StillSame() {
    if (!same_) return false;
    std::uint64_t now = 0;
    same_ = dos::GetMediumIdentity(drive_, now) == dos::error::None && now == identity_;
    return same_;
}

}  // namespace disk
