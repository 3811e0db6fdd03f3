#pragma once
// DWSDWORK below the start directory: where the files of a single-drive move
// or copy wait while the user changes the floppy.

#include <string>

namespace win {
class Window;
}

namespace diskview {

// "C:\DISKWRT\DWSDWORK".
std::string WorkDirectoryPath();

// Creates the work directory; a directory of that name left behind is
// removed first when it is empty. When it cannot be made: "Unable to create
// the temporary work dir:" with the path and "." (caption "Error", stop
// icon, after a beep) and false. A work directory that still holds files is
// never emptied here: they may be the only copy of a failed move.
bool CreateWorkDirectory(const win::Window& owner);

// Deletes every file in the work directory and below it, removes its
// subdirectories deepest first and then the directory itself, and returns
// to the start directory. Nothing happens when it does not exist or is a
// link; no link in it is followed; errors are not reported.
void EmptyWorkDirectory();

}  // namespace diskview
