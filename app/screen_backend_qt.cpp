#include "app/screen_backend.h"

#include <cstdio>

#include "disk/walk_progress.h"
#include "platform/dos/drive_table.h"
#include "platform/help/help_viewer.h"
#include "platform/help/qt/qt_help_viewer.h"
#include "platform/print/qt/qt_printer_driver.h"
#include "platform/win/qt/drive_bay.h"
#include "platform/win/qt/qt_backend.h"
#include "platform/win/qt/session_end.h"
#include "platform/win/qt/work_progress.h"

namespace app {
namespace {

std::vector<win::qt::DriveBayDrive> RemovableDrives() {
    dos::DriveTable& table = dos::DriveTable::Instance();
    std::vector<win::qt::DriveBayDrive> drives;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (table.Type(letter) != dos::DriveType::Removable) continue;
        win::qt::DriveBayDrive drive;
        drive.letter = letter;
        switch (table.Entry(letter)) {
        case dos::DriveEntry::Medium: {
            drive.target = table.Target(letter);
            drive.content = drive.target.starts_with("/dev/") ? win::qt::DriveBayDrive::Content::Device
                                                              : win::qt::DriveBayDrive::Content::Image;
            break;
        }
        default: drive.content = win::qt::DriveBayDrive::Content::Empty; break;
        }
        drives.push_back(drive);
    }
    return drives;
}

// The progress of scans and Updates, shown in the drive bay.
class ScreenWalkProgress : public disk::WalkProgress {
public:
    void Reading(const std::string& directory, std::size_t filesFound) override {
        win::qt::ShowWorkProgress(directory, filesFound);
    }
    void Ended() override { win::qt::EndWorkProgress(); }
};

}  // namespace

void InstallScreenBackend() {
    win::qt::Install();
    // Without it the program still runs; only the desktop's end is then unordered.
    if (const auto error = win::qt::WatchSessionEnd()) std::fprintf(stderr, "diskwright: %s\n", error->c_str());
    help::InstallHelpViewer(help::qt::MakeQtHelpViewer());
    printing::InstallPrinterDriver(printing::qt::MakeQtPrinterDriver());
    win::qt::DriveBayHandlers handlers;
    handlers.drives = RemovableDrives;
    handlers.insert = [](char letter, const std::string& hostPath) {
        return dos::DriveTable::Instance().Insert(letter, hostPath);
    };
    handlers.eject = [](char letter) { return dos::DriveTable::Instance().Eject(letter); };
    // Beside the dosdevices folder: the sample floppy's folder, where the
    // chooser opens first, and the bay's list of recent images.
    const std::string& dosdevices = dos::DriveTable::Instance().Folder();
    const std::string configuration = dosdevices.substr(0, dosdevices.find_last_of('/'));
    handlers.imageFolder = configuration + "/floppies";
    handlers.recentFile = configuration + "/recent-images";
    handlers.driveFolder = dosdevices;
    win::qt::SetDriveBayHandlers(std::move(handlers));
    static ScreenWalkProgress progress;
    disk::SetWalkProgress(&progress);
}

bool InstallPdfPrinter() {
    printing::InstallPrinterDriver(printing::qt::MakePdfOnlyDriver());
    return true;
}

}  // namespace app
