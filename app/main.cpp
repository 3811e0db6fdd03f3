// Diskwright's entry: with arguments, answers them as a command on the
// terminal (command_line.h) without starting the window, unless they are
// files the desktop opens with the program (absolute paths, "Open with
// Diskwright": archive/opened_images.h); otherwise picks the backend
// (scripted when DW_SCRIPT names a script, else the screen), installs the
// resources and runs the program.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen_backend.h"
#include "app/scripted_services.h"
#include "app/start_up.h"
#include "archive/opened_images.h"
#include "command_line/command_line.h"
#include "platform/win/script/script_environment.h"
#include "resources/embedded_resources.h"

int main(int argumentCount, char** arguments) {
    // A file-size limit must not kill the program: the write that passes it
    // fails instead, and the program's own message for that write is shown.
    std::signal(SIGXFSZ, SIG_IGN);
    // A verb never begins with a slash; the files the desktop hands over do.
    const bool opensFiles = argumentCount > 1 && arguments[1][0] == '/';
    if (!opensFiles && command_line::Requested(argumentCount)) {
        if (const auto error = resources::InstallEmbedded()) {
            std::fprintf(stderr, "diskwright: %s\n", error->c_str());
            return 2;
        }
        return command_line::Run(argumentCount, arguments);
    }
    if (win::script::Requested()) {
        win::script::InstallFromEnvironment();
        app::InstallScriptedServices();
        if (const char* printer = std::getenv("DW_PRINTER"); printer && std::string_view(printer) == "pdf" &&
                                                             !app::InstallPdfPrinter())
            std::fprintf(stderr, "diskwright: this build has no PDF output; the recording printer prints\n");
    } else {
        app::InstallScreenBackend();
        if (opensFiles) archive::TakeOpenedImages(std::vector<std::string>(arguments + 1, arguments + argumentCount));
    }
    if (const auto error = resources::InstallEmbedded()) {
        std::fprintf(stderr, "diskwright: %s\n", error->c_str());
        return 1;
    }
    app::RunProgram();
}
