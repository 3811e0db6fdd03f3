#include "app/scripted_services.h"

#include "platform/dos/drive_table.h"
#include "platform/help/help_viewer.h"
#include "platform/shell/program_start.h"
#include "platform/win/script/script_backend.h"

namespace app {

void InstallScriptedServices() {
    help::InstallHelpViewer(help::MakeTranscriptHelpViewer());
    shell::InstallProgramLauncher(shell::MakeTranscriptLauncher());
    win::script::SetDriveHandlers(
        [](char drive, const std::string& hostPath) { return dos::DriveTable::Instance().Insert(drive, hostPath); },
        [](char drive) { return dos::DriveTable::Instance().Eject(drive); });
}

}  // namespace app
