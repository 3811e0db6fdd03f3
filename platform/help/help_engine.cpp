#include "platform/help/help_engine.h"

#include <optional>
#include <set>
#include <string>

#include "platform/dos/dos.h"
#include "platform/help/help_messages.h"
#include "platform/help/help_viewer.h"
#include "platform/win/message_box.h"

namespace help {
namespace {

// The file last shown, kept for the viewer's links.
std::optional<HelpFile>& LastFile() {
    static std::optional<HelpFile> file;
    return file;
}

// Files with a help window open, by their full DOS path.
std::set<std::string>& ShownFiles() {
    static std::set<std::string> files;
    return files;
}

enum class ReadFailure { None, CannotOpen, Damaged };

ReadFailure ReadHelpFile(const std::string& path, std::string& text) {
    dos::FileHandle handle = 0;
    if (dos::Open(path, dos::OpenMode::Read, handle) != dos::error::None) return ReadFailure::CannotOpen;
    std::uint32_t length = 0;
    ReadFailure failure = ReadFailure::None;
    if (dos::Length(handle, length) != dos::error::None) failure = ReadFailure::CannotOpen;
    else if (length > MaxHelpFileBytes) failure = ReadFailure::Damaged;
    else {
        text.resize(length);
        std::size_t done = 0;
        if (dos::Read(handle, text.data(), length, done) != dos::error::None || done != length)
            failure = ReadFailure::CannotOpen;
    }
    dos::Close(handle);
    return failure;
}

void Report(win::WindowHandle window, const std::string& text) {
    win::MessageBeep();
    win::MessageBox(window, text, message::Text(message::HelpCaption), win::BoxButtons::Ok,
                    win::BoxIcon::Exclamation);
}

bool ShowContext(win::WindowHandle window, const std::string& path, std::uint32_t context) {
    std::string text;
    switch (ReadHelpFile(path, text)) {
    case ReadFailure::CannotOpen: Report(window, message::Text(message::CannotOpenFile) + path + "."); return false;
    case ReadFailure::Damaged:
        Report(window, message::Text(message::DamagedFile) + path + ".");
        return false;
    case ReadFailure::None: break;
    }
    HelpParseError error;
    std::optional<HelpFile> file = HelpFile::Parse(text, true, error);
    if (!file) {
        Report(window, message::Text(message::DamagedFile) + path + ".");
        return false;
    }
    LastFile() = std::move(file);
    const HelpTopic* topic = LastFile()->Find(context);
    if (topic == nullptr) {
        Report(window, message::Text(message::NoSuchTopic) + std::to_string(context) + ".");
        return false;
    }
    ShownFiles().insert(path);
    CurrentHelpViewer().Show(window, path, *LastFile(), *topic);
    return true;
}

}  // namespace

bool WinHelp(win::WindowHandle window, std::string_view helpFile, HelpCommand command, std::uint32_t data) {
    std::string path;
    if (dos::FullPath(helpFile, path) != dos::error::None) path = std::string(helpFile);
    switch (command) {
    case HelpCommand::Context: return ShowContext(window, path, data);
    case HelpCommand::Quit:
        if (ShownFiles().erase(path) == 0) return false;
        CurrentHelpViewer().Close(window, path);
        return true;
    }
    return false;
}

}  // namespace help
