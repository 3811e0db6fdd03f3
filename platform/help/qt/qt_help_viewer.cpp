#include "platform/help/qt/qt_help_viewer.h"

#include <map>
#include <memory>
#include <string>

#include "platform/help/qt/help_window.h"

namespace help::qt {
namespace {

class QtHelpViewer final : public HelpViewer {
public:
    void Show(win::WindowHandle, const std::string& helpFile, const HelpFile& file, const HelpTopic& topic) override {
        std::unique_ptr<HelpWindow>& window = windows_[helpFile];
        if (!window) window = std::make_unique<HelpWindow>();
        window->ShowTopic(file, topic.context);
    }
    void Close(win::WindowHandle, const std::string& helpFile) override { windows_.erase(helpFile); }

private:
    std::map<std::string, std::unique_ptr<HelpWindow>> windows_;
};

}  // namespace

std::unique_ptr<HelpViewer> MakeQtHelpViewer() { return std::make_unique<QtHelpViewer>(); }

}  // namespace help::qt
