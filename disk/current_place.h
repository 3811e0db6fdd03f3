#pragma once
// The current drive and directory, remembered before a floppy is walked and
// put back afterwards, whatever happened in between.

#include <string>

namespace disk {

class CurrentPlace {
public:
    // Remembers the current drive with its directory and the current
    // directory of `otherDrive` (0: none), which the caller is about to change.
    explicit CurrentPlace(char otherDrive = 0);

    // Makes them current again. A directory that has gone (the floppy was
    // changed) is left as it is now; nothing is reported.
    void Restore() const;

private:
    char drive_ = 0;
    std::string directory_;
    char otherDrive_ = 0;
    std::string otherDirectory_;
};

}  // namespace disk
