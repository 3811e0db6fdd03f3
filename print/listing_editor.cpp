#include "print/listing_editor.h"

#include <chrono>
#include <thread>

#include "platform/dos/dos.h"
#include "platform/shell/program_start.h"
#include "platform/win/message_box.h"
#include "platform/win/process.h"
#include "platform/win/resources.h"
#include "print/print_messages.h"
#include "shared/messages.h"
#include "store/settings.h"

namespace print {
namespace {

// How long the wait for the editor rests between two looks at the windows.
constexpr std::chrono::milliseconds EditorPollInterval{20};

bool IsFile(const std::string& dosPath) {
    std::uint8_t attributes = 0;
    return dos::GetAttributes(dosPath, attributes) == dos::error::None &&
           (attributes & (dos::attribute::Directory | dos::attribute::VolumeLabel)) == 0;
}

}  // namespace

std::string EditorHostProgram(std::string_view editorPath) {
    if (editorPath.empty()) return {};
    const std::string typed(editorPath);
    if (typed.find_first_of(":\\") == std::string::npos && !IsFile(typed)) {
        const std::string path = dos::GetPathVariable();
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find(';', start);
            if (end == std::string::npos) end = path.size();
            std::string directory = path.substr(start, end - start);
            if (!directory.empty()) {
                if (directory.back() != '\\') directory += '\\';
                if (IsFile(directory + typed)) return dos::HostPathOf(directory + typed);
            }
            start = end + 1;
        }
    }
    return dos::HostPathOf(typed);
}

void EditListing(const win::Window& owner, const std::string& dosPath, const std::string& fileName) {
    const std::string editorPath = store::WorkingSettings().editorPath;
    const std::string program = EditorHostProgram(editorPath);
    const std::string listing = dos::HostPathOf(dosPath);
    const shell::ProgramStart start =
        program.empty() || listing.empty() ? shell::ProgramStart{} : shell::StartProgram(program, {listing});
    if (!start.Started()) {
        win::MessageBeep();
        const std::string why = start.noTerminal ? win::LoadString(shared::message::NoTerminalForProgram) : "";
        win::MessageBox(&owner, win::LoadString(message::CannotLoadEditor) + editorPath + why,
                        win::LoadString(shared::message::CaptionError), win::BoxButtons::Ok, win::BoxIcon::Stop);
    } else {
        // Closing the main window meanwhile ends the program in its orderly
        // shutdown from inside this loop.
        while (shell::IsProgramRunning(start.id)) {
            win::DispatchWaitingMessages();
            std::this_thread::sleep_for(EditorPollInterval);
        }
    }
    const std::string question = win::LoadString(message::KeepFileQuestion) + fileName + "?";
    win::MessageBeep();
    if (win::MessageBox(&owner, question, win::LoadString(shared::message::CaptionAction), win::BoxButtons::YesNo,
                        win::BoxIcon::Question) == win::ButtonChoice::No)
        dos::Delete(dosPath);
}

}  // namespace print
