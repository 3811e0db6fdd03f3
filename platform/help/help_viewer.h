#pragma once
// Where the help engine shows topics: a help window on the screen (the Qt
// viewer of platform/help/qt) or, in a scripted run, a transcript line
//   help file="C:\DISKWRT\DWH3.HLP" command=1 context=39
// (and "help file=... command=2" when a shown help file is closed).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/help/help_file.h"
#include "platform/win/win_types.h"

namespace help {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows a topic of a file (its DOS path) for a window. The file stays
    // valid until the next call.
    virtual void Show(win::WindowHandle window, const std::string& helpFile, const HelpFile& file,
                      const HelpTopic& topic) = 0;
    // Closes the help window of the file, when it shows one.
    virtual void Close(win::WindowHandle window, const std::string& helpFile) = 0;
};

// Installs a viewer (nullptr: one that shows nothing); returns the previous.
std::unique_ptr<HelpViewer> InstallHelpViewer(std::unique_ptr<HelpViewer> viewer);
HelpViewer& CurrentHelpViewer();

// The scripted run's viewer: writes the transcript lines above.
std::unique_ptr<HelpViewer> MakeTranscriptHelpViewer();

}  // namespace help
