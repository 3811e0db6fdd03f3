#pragma once
// Where a FAT drive finds its medium. The drive asks at every call whether
// the medium is still the one it knows (Probe) and opens it again when not.
//
// A source is one of two kinds. A file (an image, a container another format
// reads) has an identity that every write changes: IdentityFollowsWrites is
// true and the drive trusts the identity alone. A device (a floppy drive, a
// USB floppy, a loop device) keeps its identity when the floppy in it is
// swapped: the drive asks the opened BlockDevice (PollMediumChange) and
// compares what it reads.

#include <cstdint>
#include <memory>

#include "platform/fat/block_device.h"

namespace fat {

// What tells one medium, or one state of it, from another: the file's
// identity, size, modification and status-change times (a chmod that makes
// an image read-only changes the latter). Any difference means the medium may
// have changed under the drive.
struct MediumIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    // Whether the times carry parts of a second. A file system that stamps
    // whole seconds gives two writes within one second the same times.
    bool TimesFinerThanSeconds() const { return modifiedNanoseconds != 0 && changedNanoseconds != 0; }
    friend bool operator==(const MediumIdentity&, const MediumIdentity&) = default;
};

class MediumSource {
public:
    virtual ~MediumSource() = default;
    // Looks at the medium without opening it: NotReady when there is none.
    virtual DeviceStatus Probe(MediumIdentity& identity) = 0;
    // Opens the medium for sector access (read-only when it cannot be written).
    virtual DeviceStatus Open(std::unique_ptr<BlockDevice>& device) = 0;
    // Whether `identity`, just probed, is one that no later change of the
    // medium could keep, so that while the identity stays the same the medium
    // is provably the same: an image file whose times lie far enough back
    // that any write would give them a new value. A block device, where a
    // swapped floppy changes nothing the host can see, never is.
    virtual bool IdentityShowsEveryChange(const MediumIdentity&) const { return false; }
    // Whether every write to the medium gives it another identity (the times
    // of a file), so that the identity probed after the drive's own writes
    // shows any later change by someone else, as long as the times carry
    // parts of a second (MediumIdentity::TimesFinerThanSeconds).
    virtual bool IdentityFollowsWrites() const { return false; }
};

}  // namespace fat
