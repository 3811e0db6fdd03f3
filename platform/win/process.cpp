#include "platform/win/process.h"

#include <cstdlib>

#include "platform/win/backend.h"
#include "platform/win/frame_window.h"

namespace win {

int RunMessageLoop(FrameWindow& mainWindow) { return CurrentBackend().RunMessageLoop(mainWindow); }
void PostQuitMessage(int exitCode) { CurrentBackend().QuitRequested(exitCode); }
void DispatchWaitingMessages() { CurrentBackend().DispatchWaiting(); }
void DispatchWaitingFor(Dialog& dialog) { CurrentBackend().DispatchWaitingFor(dialog); }
void ExitProcess(int exitCode) {
    CurrentBackend().ExitProcess(exitCode);
    std::abort();  // a backend that returned broke its contract
}
void TranscriptNote(std::string_view line) { CurrentBackend().Note(line); }

}  // namespace win
