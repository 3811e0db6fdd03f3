#pragma once
// The program's scripted start: DW_SCRIPT names the script file, DW_TRANSCRIPT
// the transcript file (standard output when unset). The program calls
//   if (win::script::Requested()) win::script::InstallFromEnvironment();
// before it makes its first window.

namespace win::script {

// True when DW_SCRIPT is set and not empty.
bool Requested();

// Reads and parses the script and installs the scripted backend. A script
// that cannot be read or parsed, or a transcript that cannot be written, ends
// the process with code 3 (with an "error ..." line in the transcript where
// there is one, and on standard error).
void InstallFromEnvironment();

}  // namespace win::script
