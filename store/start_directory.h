#pragma once
// The start directory as the store knows it: the DOS directory ("C:\DISKWRT")
// that holds every data file and DW.INI. The program sets it once at start-up.

#include <string>
#include <string_view>

namespace store {

void SetStartDirectory(std::string directory);
const std::string& StartDirectory();
// The start directory, a backslash unless it already ends in one, and the name.
std::string StartDirectoryPath(std::string_view fileName);

}  // namespace store
