#pragma once
// Turning the path a program passes into the one form every drive backend
// understands: drive letter apart, upper case, "\" as separator, absolute from
// the drive's root, "." and ".." resolved.
//
// What DOS does with a name is kept: blanks at the end of a name or extension
// are dropped ("DWMARK.DAT  " is "DWMARK.DAT"), a longer name is cut to 8
// characters and a longer extension to 3. A character DOS forbids in names
// (control characters and " * + , : ; < = > ? [ ] |), a second period, an
// empty name or ".." above the root give error::PathNotFound, and so does a
// full path ("C:\...") longer than MaxPathLength. Wildcards are accepted in
// the last component of a search pattern only; elsewhere in the last component
// they give error::FileNotFound. Repeated and trailing backslashes are
// accepted and dropped.

#include <string>
#include <string_view>

#include "platform/dos/dos_types.h"

namespace dos {

// A normalised path: the drive letter and the path within the drive
// ("\" for the root, "\GAMES\DOOM.EXE").
struct DosPath {
    char drive = 0;
    std::string path;

    bool IsRoot() const { return path == "\\"; }
    // "C:\GAMES\DOOM.EXE".
    std::string Full() const { return std::string(1, drive) + ":" + path; }
    // The last component ("DOOM.EXE"); "" for the root.
    std::string LastComponent() const;
    // The path of the directory holding the last component ("\GAMES", "\").
    std::string Parent() const;
};

enum class PathKind { Name, Pattern };

// Normalises `input` against the current drive and the current directory of
// the drive it names (given as DOS keeps it: "" for the root, "DISKWRT\DATA").
// `currentDirectoryOf` answers that directory for a drive letter.
template <typename CurrentDirectoryOf>
DosError NormalisePath(std::string_view input, char currentDrive, CurrentDirectoryOf currentDirectoryOf,
                       PathKind kind, DosPath& result);

// The worker behind NormalisePath once the drive and its current directory are known.
DosError NormalisePathOnDrive(std::string_view pathAfterDrive, char drive, std::string_view currentDirectory,
                              PathKind kind, DosPath& result);

// Splits "X:rest" into its drive letter (upper case) and the rest; a path
// without a drive gets `currentDrive`. error::InvalidDrive when the character
// before the colon is not a letter.
DosError SplitDrive(std::string_view input, char currentDrive, char& drive, std::string_view& rest);

template <typename CurrentDirectoryOf>
DosError NormalisePath(std::string_view input, char currentDrive, CurrentDirectoryOf currentDirectoryOf,
                       PathKind kind, DosPath& result)
{
    char drive = 0;
    std::string_view rest;
    if (DosError error = SplitDrive(input, currentDrive, drive, rest))
        return error;
    return NormalisePathOnDrive(rest, drive, currentDirectoryOf(drive), kind, result);
}

}  // namespace dos
