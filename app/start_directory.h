#pragma once
// The start directory: the current directory of the default drive at
// start-up, as a DOS path ("C:\DISKWRT"), upper-cased, at most 79
// characters. It holds the data files, DW.INI, DWLINK.DLL and the help file.

#include <string>

namespace app {

// The current drive and its current directory now, as the start directory
// is made from them ("C:\" for the root of C). "" when the DOS layer cannot
// tell the directory.
std::string ReadStartDirectory();

// The start directory taken at start-up (the store's, which every data-file
// path is made from).
const std::string& StartDirectory();
void SetStartDirectory(std::string directory);

}  // namespace app
