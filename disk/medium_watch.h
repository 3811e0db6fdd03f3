#pragma once
// Whether the floppy in a drive is still the one a long operation (a scan,
// an update) started on: one taken out, replaced by another or changed by
// another program in the meantime must not be recorded as the first, nor
// written to in its place.

#include <cstdint>

namespace disk {

class MediumWatch {
public:
    // Takes the identity of the medium in the drive now.
    explicit MediumWatch(char driveLetter);

    // False once the medium is gone or another one is in the drive; it stays
    // false even when the first medium comes back.
    bool StillSame();
    // The same after the user was asked something: the floppy may have been
    // swapped meanwhile in a drive that cannot tell, so the medium itself is
    // looked at.
    bool StillSameAfterPrompt();

private:
    char drive_;
    std::uint64_t identity_ = 0;
    bool same_ = true;
};

}  // namespace disk
