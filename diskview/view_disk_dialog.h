#pragma once
// The View Disk dialog: one catalogued disk with its place in the catalogue,
// its description, its correspondent while it is mailed, and its whole
// recorded directory tree as one list of directory and file lines (list
// 181, see file_list_line.h). The user edits the name and comment (OK),
// rescans the floppy (Update) and comments files (Comt); the other commands
// belong to the file operations.
//
// A modeless window, one per opening (several can be open at once). It
// comes in ten variants, one per label colour and disk size, which differ
// only in their template, window class and class icon, so that a minimised
// view shows the disk in its colour (view_disk_variants.h). It cannot be
// closed from its system menu; OK closes it, unless a move or copy of its
// own is in progress. The same class in other modes serves as the
// Destination Disk and Hard Disk Move/Copy dialogs.
//
// The disk node's Expand opens it through the notice the registry answers
// (disk/disk_views.h, view_disk_registry.h):
//
//   diskview::OpenViewDiskDialog(disk);   // the variant of the disk's colour and size
//
// Floor 8: diskview/ stands on options/, repodlg/, print/, disk/, tree/ and
// below.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "disk/mount_drive.h"
#include "diskview/directory_selection.h"
#include "diskview/file_selection.h"
#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "platform/win/message_box.h"

namespace disk {
class DiskNode;
}

namespace diskview {

// What the dialog is used for.
enum class ViewDiskMode : std::uint8_t {
    ViewDisk = 0,
    DestinationDisk = 1,
    HardDiskMoveCopy = 2,
};

// The move or copy this dialog is the source of; 1 to 4 mean one is in progress.
enum class MoveCopyState : std::uint8_t {
    Idle = 0,
    Move = 1,
    Copy = 2,
    HardDiskMove = 3,
    HardDiskCopy = 4,
};

// The control ids of the View Disk templates.
namespace control {
inline constexpr win::ControlId Name = 101;
inline constexpr win::ControlId Comment = 110;
inline constexpr win::ControlId Library = 183;
inline constexpr win::ControlId Box = 184;
inline constexpr win::ControlId Bin = 185;
inline constexpr win::ControlId Label = 1870;
inline constexpr win::ControlId Size = 1895;
inline constexpr win::ControlId Capacity = 1880;
inline constexpr win::ControlId FreeSpace = 1881;
inline constexpr win::ControlId Drive = 1910;
inline constexpr win::ControlId MakeDirectories = 1976;
inline constexpr win::ControlId RemoveDirectories = 1977;
inline constexpr win::ControlId Correspondent = 186;
inline constexpr win::ControlId Files = 181;
inline constexpr win::ControlId HardDiskMoveCopy = 1960;
inline constexpr win::ControlId Ok = 1;
inline constexpr win::ControlId Update = 102;
inline constexpr win::ControlId QueueLabel = 103;
inline constexpr win::ControlId Print = 615;
inline constexpr win::ControlId CommentFiles = 1950;
inline constexpr win::ControlId ViewFiles = 104;
inline constexpr win::ControlId Copy = 1940;
inline constexpr win::ControlId Move = 1930;
inline constexpr win::ControlId Erase = 1920;
}  // namespace control

// The help context of the View Disk dialogs.
inline constexpr std::uint32_t ViewDiskHelpContext = 15;

class ViewDiskDlg : public win::Dialog, public disk::MountingDialog {
public:
    // A dialog on `templateName` for the disk, in mode 0 with no move or
    // copy, the flags clear and empty selections. The disk must outlive the
    // dialog (a disk that goes away closes its views: CloseViewDiskDialogs).
    ViewDiskDlg(win::Window* parent, disk::DiskNode& disk, std::string templateName);
    ~ViewDiskDlg() override;

    disk::DiskNode& Disk() const { return disk_; }
    // Keeps `owner` of the disk object alive while the dialog is open: a
    // View Bin dialog's disk objects outlive the View Bin dialog this way.
    void KeepAlive(std::shared_ptr<const void> owner) { keepAlive_ = std::move(owner); }
    ViewDiskMode Mode() const { return mode_; }

    // The byte through which the per-file dialogs (Comment File) report.
    std::uint8_t& ResultCode() { return resultCode_; }

    MoveCopyState State() const { return state_; }
    void SetState(MoveCopyState state) { state_ = state; }
    bool MoveCopyInProgress() const { return state_ != MoveCopyState::Idle; }
    disk::DiskNode* DestinationDisk() const { return destinationDisk_; }
    void SetDestinationDisk(disk::DiskNode* disk) { destinationDisk_ = disk; }
    bool DestinationChosen() const { return destinationChosen_; }
    void SetDestinationChosen(bool chosen) { destinationChosen_ = chosen; }
    bool RemoveDirectories() const { return removeDirectories_; }
    void SetRemoveDirectories(bool on) { removeDirectories_ = on; }
    bool MakeDirectories() const { return makeDirectories_; }
    void SetMakeDirectories(bool on) { makeDirectories_ = on; }
    bool SingleDrive() const { return singleDrive_; }
    void SetSingleDrive(bool on) { singleDrive_ = on; }

    // The drive chosen in the drive selector: its letter ("A", or "" before
    // a choice) and number (the selector's position plus one, 0 before a choice).
    const std::string& DriveText() const { return drive_; }
    int DriveNumber() const { return driveNumber_; }
    void SetDrive(char letter, int driveNumber);

    // ---- disk::MountingDialog ---------------------------------------------------
    win::Dialog& MountDialog() override { return *this; }
    win::ComboBox& MountDriveSelector() override { return Combo(control::Drive); }
    const std::string& MountDriveText() const override { return drive_; }
    void TakeMountDrive(char letter, int driveNumber) override { SetDrive(letter, driveNumber); }
    void MarkSingleDrive() override { singleDrive_ = true; }
    // Asks for this dialog's disk (PromptForDiskMount).
    win::ButtonChoice PromptForOwnDisk() override;

    // Shows the disk mailed (its correspondent, the commands a mailed disk
    // has not) or active again, as a view opened now would; the other reasons
    // a command is off (not scanned, a pending move or copy, one line for
    // Erase) stay. Only a View Disk mode's dialog changes.
    void ShowMailState();

    FileSelection& Files() { return fileSelection_; }
    DirectorySelection& Directories() { return directorySelection_; }

    // ---- the family's operations, in their order ---------------------------
    // Forgets the items of both selections.
    virtual void ClearSelectionLists();
    // Copies the selected files to `destinationPath` (move/copy engine);
    // true when at least one file was transferred. This dialog alone
    // transfers nothing.
    virtual bool TransferFiles(std::string_view destinationPath, disk::DiskNode* destination,
                               const std::string* alternativeSource);
    // Asks the user to put the disk into this dialog's drive: "Please mount
    // disk Letters (LETTERS)\non drive B." (caption "Waiting for Disk
    // Mount.", OK and Cancel, no icon, no beep). Returns the button.
    virtual win::ButtonChoice PromptForDiskMount(const disk::DiskNode& disk);
    // Ends this dialog's move or copy: state 0, selections cleared, the
    // dialog restored from its minimised state.
    virtual void EndMoveCopy();
    // Rescans the source floppy after a transfer and shows it anew.
    virtual void RevalidateSource();
    // Shows a changed disk name in the repository dialog the view was
    // opened from, if that dialog is still open.
    virtual void RefreshOpener();

    // ---- shared with the file operations -------------------------------------
    // Builds both selections from the list's selected lines. When no line
    // is selected: beep and "You didn't select any files or directories for
    // this process." (caption "Notification", question icon); false.
    bool BuildSelections();
    // Empties the file list and fills it from the disk's records (read
    // again from the catalogue when the disk has released them).
    void RefillFileList();
    // Shows the disk's free space and capacity anew.
    void ShowSpace();
    void DeselectAllLines();

    // ---- the move or copy (move_copy_job.cpp) ---------------------------------
    // The right-button drop of the pending job on a disk in the main window:
    // the Destination Disk dialog, the transfer, the rescans. Every drop ends
    // the job and closes this view.
    void Drop(disk::DiskNode& destination);

protected:
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    // Saves a changed name and comment and closes; refused while a move or
    // copy of this dialog is in progress.
    void Ok() override;
    // The view is never closed but by OK.
    void Cancel() override;
    void SystemCommand(win::SystemCommandKind kind) override;
    void Moved(win::Point topLeft) override;
    void Destroyed() override;

    void SetMode(ViewDiskMode mode) { mode_ = mode; }

    // Update (102): rescans the floppy on the chosen drive.
    void UpdateDisk();
    // Comt (1950): asks for a comment for every selected file.
    void CommentFiles();
    // Move (1930) and Copy (1940): starts a job of this view.
    void StartMoveCopy(bool move);
    // Erase (1920): erases the selected files and directories (erase_files.cpp).
    void EraseFiles();
    // View (104): opens the selected files one after the other (view_files.cpp).
    void ViewFiles();

private:
    // The job's end without touching the window: the LZ service, the
    // pending job, the cursor and the menu command; state 0.
    void ReleaseFileJob();
    void RunTwoDriveFlow(disk::DiskNode& destination, const std::string& destinationPath);
    void RunSingleDriveFlow(disk::DiskNode& destination, const std::string& destinationPath);
    // Rescans the destination floppy on the destination path's drive.
    void RevalidateDestination(const std::string& destinationPath);
    // The sources of the files the last transfer copied, deleted.
    void DeleteTransferredSources();
    // The failure dialog of a single-drive move; ERASE empties the work directory.
    void KeepOrEraseWorkDirectory();
    // States 3 and 4: the Hard Disk Move/Copy dialog onto a directory of this disk.
    void RunHardDiskJob();

    void ShowPlace();
    void ShowDescription();
    void ShowCorrespondent();
    void SetUpFileList();
    void SelectRecordedDrive();
    void DisableFileCommands();
    void DisableForPendingMoveCopy();
    void DisableForMailedDisk();
    // False when a file line refers to no record of the disk's list.
    bool LinesReferToDisk();
    void RepaintParent(bool erase);

    // Declared first, released last: what it keeps alive holds disk_.
    std::shared_ptr<const void> keepAlive_;
    disk::DiskNode& disk_;
    win::WindowHandle opener_ = win::NoWindow;
    std::uint8_t resultCode_ = 0;
    ViewDiskMode mode_ = ViewDiskMode::ViewDisk;
    disk::DiskNode* destinationDisk_ = nullptr;
    FileSelection fileSelection_;
    DirectorySelection directorySelection_;
    MoveCopyState state_ = MoveCopyState::Idle;
    bool destinationChosen_ = false;
    bool removeDirectories_ = false;
    bool makeDirectories_ = false;
    bool singleDrive_ = false;
    std::string drive_;
    int driveNumber_ = 0;
    win::Cursor classCursorBeforeJob_ = win::Cursor::Arrow();
};

// Opens the View Disk dialog of the disk's colour and size as a modeless
// window of the main window (owned by the windowing layer). The disk's files
// should be loaded already (the node's Expand does that). Returns the
// dialog, or nullptr when it could not be created.
ViewDiskDlg* OpenViewDiskDialog(disk::DiskNode& disk);

// Closes, without saving, every open view of the disk: for a disk that is
// about to go away (deleted, or its bin's records released).
void CloseViewDiskDialogs(const disk::DiskNode& disk);

// Closes, without saving, every open view of a disk object whose record was
// deleted meanwhile through another copy (tree/record_copies.h).
void CloseViewsOfDeletedDisks();

// True while a view of the disk is open (its file list is then in use).
bool IsViewDiskOpen(const disk::DiskNode& disk);

}  // namespace diskview
