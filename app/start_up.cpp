#include "app/start_up.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/backup_or_restore.h"
#include "app/first_start.h"
#include "app/hook_binding.h"
#include "app/main_window.h"
#include "app/shell_messages.h"
#include "app/shutdown.h"
#include "app/start_directory.h"
#include "app/store_reporter.h"
#include "app/tree_binding.h"
#include "archive/opened_images.h"
#include "disk/disk_node.h"
#include "diskview/job_journal.h"
#include "diskview/view_disk_registry.h"
#include "export/export_dialog.h"
#include "hooklib/dwlink.h"
#include "mail/correspondent_list.h"
#include "mail/tickler_sweep.h"
#include "platform/dos/dos.h"
#include "platform/shell/default_application.h"
#include "platform/shell/instance_lock.h"
#include "platform/win/cursor.h"
#include "platform/win/message_box.h"
#include "platform/win/process.h"
#include "platform/win/resources.h"
#include "shared/filled_text.h"
#include "shared/help_context.h"
#include "shared/label_queues.h"
#include "shared/low_memory.h"
#include "shared/messages.h"
#include "shared/removable_drive_map.h"
#include "shared/text_metrics.h"
#include "shared/today.h"
#include "store/copy_journal.h"
#include "store/damaged_files.h"
#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "store/record_registry.h"
#include "store/settings.h"
#include "store/start_directory.h"

namespace app {
namespace {

// The exit code of a start that is refused before the message loop.
constexpr int RefusedStart = 1;
// The application's status when its accelerators are missing.
constexpr int MissingAccelerators = -1;

constexpr store::DataFile CatalogueFiles[] = {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                              store::DataFile::Volume, store::DataFile::Files};

[[noreturn]] void Refuse(const std::string& text) {
    win::MessageBeep();
    win::MessageBox(win::NoWindow, text, win::LoadString(shared::message::CaptionError), win::BoxButtons::Ok,
                    win::BoxIcon::Stop);
    win::ExitProcess(RefusedStart);
}

[[noreturn]] void Refuse(win::StringId text) { Refuse(win::LoadString(text)); }

// Without the lock nothing keeps a second copy from writing the same
// catalogue, so a lock that cannot be had refuses the start as well.
void RefuseSecondInstance() {
    const std::string path = shell::InstanceLockPath();
    int reason = 0;
    switch (shell::AcquireInstanceLock(path, &reason)) {
    case shell::InstanceLockResult::Acquired: return;
    case shell::InstanceLockResult::HeldElsewhere: Refuse(message::SecondInstance);
    case shell::InstanceLockResult::Unavailable:
        Refuse(shared::FilledText(win::LoadString(message::InstanceLockUnavailable), {path, std::strerror(reason)}));
    }
}

// The start directory must be the folder the program was started in: a
// folder that DOS cannot name would otherwise become the drive's root.
std::string CheckedStartDirectory() {
    const std::string directory = ReadStartDirectory();
    if (directory.empty()) Refuse(message::StartDirectoryNotDos);
    // A drive without a host folder (a disk image) shows only the folder it names.
    const std::string shown = dos::HostPathOf(directory);
    if (shown.empty()) return directory;
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error || !std::filesystem::equivalent(here, shown, error) || error) Refuse(message::StartDirectoryNotDos);
    return directory;
}

// Set once the automatic backup has checked the catalogue files.
bool catalogueChecked = false;

// The automatic backup never copies a damaged file over the last backup:
// the files are checked (and set aside) first, and a file damaged since the
// last backup skips it, at this start and every start after, until a backup
// is made from the menu.
void CheckThenBackUp() {
    for (const store::DataFile file : CatalogueFiles) store::OpenDataFile(file);
    const std::size_t knownBefore = store::DamageFound().size();
    store::SetAsideDamagedRecords();
    catalogueChecked = true;
    // Opening checks them; only files that are there are opened.
    for (const store::DataFile file : {store::DataFile::Correspondent, store::DataFile::Tickler}) {
        if (!store::FileExists(store::StartDirectoryPath(store::DataFileName(file)))) continue;
        store::OpenDataFile(file);
        store::CloseDataFile(file);
    }
    std::vector<store::DataFile> damaged = store::SetAsideSinceLastBackup();
    const std::vector<store::DamageReport>& found = store::DamageFound();
    for (std::size_t index = knownBefore; index < found.size(); ++index)
        if (std::find(damaged.begin(), damaged.end(), found[index].file) == damaged.end())
            damaged.push_back(found[index].file);
    if (damaged.empty()) {
        RunAutomaticBackup();
        return;
    }
    std::string names;
    for (const store::DataFile file : damaged) names += (names.empty() ? "" : ", ") + std::string(store::DataFileName(file));
    win::MessageBeep();
    win::MessageBox(win::NoWindow, shared::FilledText(win::LoadString(message::AutomaticBackupSkipped), {names}),
                    win::LoadString(shared::message::CaptionWarning), win::BoxButtons::Ok, win::BoxIcon::Exclamation);
}

void LoadSettings() {
    store::SettingsEnvironment environment;
    environment.defaultTextEditor = [] { return shell::DefaultTextEditor(); };
    environment.autoBackup = [] { CheckThenBackUp(); };
    environment.notWritten = [] {
        win::MessageBeep();
        win::MessageBox(win::NoWindow, shared::FilledText(win::LoadString(message::SettingsNotWritten), {StartDirectory()}),
                        win::LoadString(shared::message::CaptionWarning), win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    };
    store::LoadSettings(environment);
}

bool StartsOnRemovableDrive(const std::string& startDirectory) {
    const int code = DWALPHATOINTEGER(startDirectory.c_str());
    const int number = code - 65;
    if (number < 0 || number >= 26) return false;
    return dos::GetDriveType(static_cast<char>('A' + number)) == dos::DriveType::Removable;
}

}  // namespace

void RunAutomaticBackup() { BackupOrRestore(true, false); }


void RunProgram() {
    InstallStoreReporter();
    shared::MemoryReserve::Instance().Hold();

    // 1. The application object and its main window.
    RefuseSecondInstance();
    // Lives until the process ends; Shutdown never returns to destroy it.
    MainWindow& mainWindow = *new MainWindow;
    if (!mainWindow.CreateMainWindow()) win::ExitProcess(RefusedStart);
    if (!mainWindow.LoadMainAccelerators()) {
        win::MessageBeep();
        win::MessageBox(win::NoWindow, win::LoadString(message::AcceleratorsMissing),
                        win::LoadString(shared::message::CaptionError), win::BoxButtons::Ok, win::BoxIcon::Stop);
        win::ExitProcess(MissingAccelerators);
    }
    // 2. The font-change message reads the text metrics.
    mainWindow.FontChange();

    // 3-4. The start directory and the hook library in it.
    SetStartDirectory(CheckedStartDirectory());
    if (!LoadHookLibrary(StartDirectory())) Refuse(message::HookLibraryMissing);
    // A backup or restore cut short by a crash is finished or undone before
    // anything of the catalogue is read.
    store::RecoverInterruptedCopy();

    // 5-7. The correspondents, the help context, the hook, today's date;
    // nothing pending.
    mail::CreateCorrespondentList();
    store::SetKeepDeleted(false);
    ClearPendingMoves();
    shared::SetHelpContext(mainWindow.Handle(), 1);
    InstallHook(mainWindow.Handle());
    shared::TakeTodaysDate();

    // 8. The hourglass while the files are read.
    const win::Cursor previousClassCursor = mainWindow.SetClassCursor(win::Cursor::Wait());
    const win::Cursor previousCursor = win::SetCursor(win::Cursor::Wait());

    // 9-11. Record types (and the disks the bins hold, whose views answer
    // what the disks tell them), the repository list, the start drive.
    store::RegisterRecordTypes();
    disk::InstallDiskNodes();
    diskview::InstallViewNotices();
    exporting::InstallSearchLinesExport();
    CreateRepositoryList(mainWindow);
    if (StartsOnRemovableDrive(StartDirectory())) {
        win::MessageBeep();
        win::MessageBox(win::NoWindow, win::LoadString(message::NotOnHardDisk), win::LoadString(shared::message::CaptionError),
                        win::BoxButtons::Ok, win::BoxIcon::Stop);
        ReleaseHookLibrary();
        win::ExitProcess(RefusedStart);
    }

    // 12-15. Bitmaps, file states, the label queues.
    LoadRepositoryBitmaps();
    for (const store::DataFile file : store::AllDataFiles) store::GetDataFile(file).SetState(store::FileState::Closed);
    shared::CheckLabelQueues(mainWindow);

    // 16-17. Settings; the cursor back.
    LoadSettings();
    mainWindow.SetClassCursor(previousClassCursor);
    win::SetCursor(previousCursor);

    // 18. The catalogue files stay open until shutdown.
    for (const store::DataFile file : CatalogueFiles) store::OpenDataFile(file);
    if (!catalogueChecked) store::SetAsideDamagedRecords();

    // 19-21. Drives, libraries, a first start.
    shared::SetRemovableDriveMap(shared::BuildRemovableDriveMap());
    CreateLibraryCollection();
    const bool libraryFileEmpty = store::StateOf(store::DataFile::Library) == store::FileState::Empty;
    const std::size_t loaded = libraryFileEmpty ? 0 : LoadLibraries(mainWindow);
    RunFirstStartDialogs(mainWindow, libraryFileEmpty, loaded);

    // 22-23. Due ticklers; the text metrics.
    if (store::StoredSettings().ticklerOn == 1) mail::ShowDueTicklers(&mainWindow);
    shared::ReadMainWindowTextMetrics(mainWindow);
    // A file job the last run was ended in the middle of.
    diskview::RecoverUnfinishedJob(mainWindow);
    archive::OfferOpenedImages(&mainWindow);

    win::RunMessageLoop(mainWindow);
    // The loop ended without the window's close (a quit request): the same
    // orderly end.
    Shutdown();
}

}  // namespace app
