#pragma once
// The application's loop and the end of the process, through the backend.

#include <string_view>

namespace win {

class Dialog;
class FrameWindow;

// Runs the main loop until the main window is destroyed or PostQuitMessage
// is called; returns the exit code (0 when the window was destroyed).
int RunMessageLoop(FrameWindow& mainWindow);
// Asks the main loop to end with a code.
void PostQuitMessage(int exitCode);
// Handles waiting input and posted messages once, without waiting.
void DispatchWaitingMessages();
// The same while the program is busy and only one modeless dialog takes
// input (Backend::DispatchWaitingFor).
void DispatchWaitingFor(Dialog& dialog);
// Ends the process (the transcript of a scripted run gets "exit N").
[[noreturn]] void ExitProcess(int exitCode);
// A line in the transcript of a scripted run (other platform services use
// it: "help ...", "exec ...", "print ..."); ignored on the screen.
void TranscriptNote(std::string_view line);

}  // namespace win
