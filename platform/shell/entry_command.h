#pragma once
// The program an application file of the desktop starts, read from its
// command line (Exec) as the desktop reads it: quoted words may hold blanks,
// and %f, %U and the other field codes stand for the files handed to it.

#include <gio/gio.h>

#include <string>

namespace shell {

// The host path of the program `application` starts (its first word, looked
// up in PATH); empty when there is none or it is not found.
std::string EntryProgram(GAppInfo* application);

// True when the program is handed the file alone: every other word of the
// command line is an option or a field code. A command line that starts its
// program through another (env, flatpak, a shell) is not, since the program
// named would then be that other one.
bool EntryTakesTheFileAlone(GAppInfo* application);

}  // namespace shell
