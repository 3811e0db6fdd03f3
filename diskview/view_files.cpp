// View (104) of a View Disk dialog: each selected file opened in the
// program the desktop associates with it or in the user's editor, one after
// the other. The program is started with an argument vector, never through
// a shell, and works on a private copy of a floppy's file, which is written
// back to the floppy when it has changed.

#include <optional>
#include <string>

#include "disk/disk_check.h"
#include "disk/disk_message_box.h"
#include "disk/file_records.h"
#include "disk/medium_watch.h"
#include "disk/mount_drive.h"
#include "diskview/diskview_messages.h"
#include "diskview/job_journal.h"
#include "diskview/transfer_paths.h"
#include "diskview/view_disk_dialog.h"
#include "platform/dos/dos.h"
#include "platform/shell/associated_program.h"
#include "platform/shell/private_file_copy.h"
#include "platform/shell/program_start.h"
#include "platform/win/resources.h"
#include "shared/low_memory.h"
#include "shared/messages.h"
#include "store/settings.h"

namespace diskview {
namespace {

// Opens one file; false when the program could not be started (the loop ends).
bool OpenFile(const win::Window& owner, const disk::DiskNode& disk, const std::string& directory,
              const std::string& name) {
    const store::UserSettings& settings = store::WorkingSettings();
    std::string program;
    if (settings.useAssociation) program = shell::FindAssociatedProgram(name);
    const bool associated = !program.empty();
    if (!associated) program = dos::HostPathOf(settings.editorPath);
    const std::string shownProgram = associated ? program : settings.editorPath;
    const std::string commandLine = shownProgram + " " + WithTrailingBackslash(directory) + name;
    auto refuse = [&](bool noTerminal = false) {
        const std::string why = noTerminal ? win::LoadString(shared::message::NoTerminalForProgram) : "";
        disk::ShowDiskMessage(&owner, win::LoadString(message::EditorNotLoaded) + commandLine + why,
                              message::CaptionError, win::BoxButtons::Ok, win::BoxIcon::Stop);
        return false;
    };

    const std::optional<std::string> path = PathInDirectory(directory, name);
    if (!path || program.empty()) return refuse();
    // The changes go back only to the floppy they were read from.
    disk::MediumWatch medium(path->front());
    dos::DosError error = dos::error::None;
    std::optional<shell::PrivateFileCopy> copy = shell::PrivateFileCopy::Make(*path, error);
    if (!copy && error == dos::error::AccessDenied) {
        disk::ShowDiskMessage(&owner,
                              win::LoadString(message::NoCacheFolder) + shell::PrivateFileCopy::CacheFolderPath() +
                                  win::LoadString(message::CacheFolderNotOwn),
                              message::CaptionError, win::BoxButtons::Ok, win::BoxIcon::Stop);
        return false;
    }
    if (!copy) return refuse();
    // Ended while the program works, the run leaves the copy to the next start.
    std::optional<JournalScope> running;
    if (copy->IsPrivate()) {
        JobJournal journal;
        journal.viewCopy = copy->HostPath();
        journal.viewedFile = *path;
        journal.viewedDisk = JournalDiskOf(disk);
        running.emplace(journal);
    }
    const shell::ProgramStart started = shell::StartProgram(program, {copy->HostPath()});
    if (!started.Started()) return refuse(started.noTerminal);
    shell::WaitForProgramEnd(started.id);
    if (shell::ProgramEndedAtOnce(started.id)) {
        disk::ShowDiskMessage(&owner, message::ProgramPassedFileOn, message::CaptionNotification,
                              win::BoxButtons::Ok, win::BoxIcon::Information, disk::Beep::No);
    }
    const bool kept = medium.StillSame() ? copy->WriteBackIfChanged() != dos::error::None : copy->KeepIfChanged();
    if (copy->Unusable()) {
        // Whatever took the copy's place (a link, a folder, a FIFO) stays as it is.
        disk::ShowDiskMessage(&owner, win::LoadString(message::CopyNotPlain) + *path + ". " +
                                          win::LoadString(message::CopyLeftAsItIs) + copy->HostPath() + ".",
                              message::CaptionError, win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    } else if (kept) {
        disk::ShowDiskMessage(&owner,
                              win::LoadString(message::WriteBackFailed) + *path + ". " +
                                  win::LoadString(message::ChangesKept) + copy->HostPath() + ".",
                              message::CaptionError, win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    }
    return true;
}

}  // namespace

void ViewDiskDlg::ViewFiles() {
    // A job the program was ended in the middle of is settled first.
    RecoverUnfinishedJob(*this);
    if (!shared::ConfirmLowMemory() || !BuildSelections()) return;
    if (disk::SelectMountDrive(nullptr, *this) && disk::CheckDiskInDrive(&Disk(), DriveText(), this)) {
        if (store::WorkingSettings().editorPath.empty()) {
            disk::ShowDiskMessage(this, message::NoEditor, message::CaptionError, win::BoxButtons::Ok,
                                  win::BoxIcon::Exclamation);
        } else {
            for (const FileSelectionItem& item : Files().Items()) {
                if (item.cleared) continue;
                const std::string directory = disk::DirectoryOnDrive(item.file.directory, DriveText().front());
                if (!OpenFile(*this, Disk(), directory, item.file.name)) break;
            }
        }
    }
    ReturnToStartDirectory();
    ClearSelectionLists();
    DeselectAllLines();
}

}  // namespace diskview
