#pragma once
// The RemovableDriveMap: 26 characters, position 0 for drive A to 25 for Z,
// holding the drive letter where the drive is removable (a floppy drive) and
// '#' everywhere else. Built once at start-up; every drive selector is filled
// from it.

#include <string>

namespace shared {

inline constexpr char NotRemovable = '#';

// Asks the DOS layer for the type of every drive A to Z.
std::string BuildRemovableDriveMap();

// The map taken at start-up ('#' 26 times before that).
const std::string& RemovableDriveMap();
void SetRemovableDriveMap(std::string map);

}  // namespace shared
