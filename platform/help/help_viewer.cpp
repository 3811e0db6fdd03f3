#include "platform/help/help_viewer.h"

#include "platform/win/process.h"

namespace help {
namespace {

class SilentViewer final : public HelpViewer {
public:
    void Show(win::WindowHandle, const std::string&, const HelpFile&, const HelpTopic&) override {}
    void Close(win::WindowHandle, const std::string&) override {}
};

// A DOS path holds no quote and no control character, so it is written as
// it is, backslashes and all.
class TranscriptViewer final : public HelpViewer {
public:
    void Show(win::WindowHandle, const std::string& helpFile, const HelpFile&, const HelpTopic& topic) override {
        win::TranscriptNote("help file=\"" + helpFile + "\" command=1 context=" + std::to_string(topic.context));
    }
    void Close(win::WindowHandle, const std::string& helpFile) override {
        win::TranscriptNote("help file=\"" + helpFile + "\" command=2");
    }
};

std::unique_ptr<HelpViewer>& Installed() {
    static std::unique_ptr<HelpViewer> viewer = std::make_unique<SilentViewer>();
    return viewer;
}

}  // namespace

std::unique_ptr<HelpViewer> InstallHelpViewer(std::unique_ptr<HelpViewer> viewer) {
    if (!viewer) viewer = std::make_unique<SilentViewer>();
    std::unique_ptr<HelpViewer> previous = std::move(Installed());
    Installed() = std::move(viewer);
    return previous;
}

HelpViewer& CurrentHelpViewer() { return *Installed(); }

std::unique_ptr<HelpViewer> MakeTranscriptHelpViewer() { return std::make_unique<TranscriptViewer>(); }

}  // namespace help
