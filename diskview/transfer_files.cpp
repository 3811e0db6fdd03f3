// The transfer loop of a move or copy: the selected files, from the last to
// the first, copied through the LZ service into the destination directory
// (below their own directories with MD), with the duplicate dialog where a
// target exists; for a move each source is deleted once its copy is made.

#include <optional>
#include <string>
#include <vector>

#include "disk/disk_message_box.h"
#include "disk/file_records.h"
#include "diskview/directory_path.h"
#include "diskview/diskview_messages.h"
#include "diskview/dup_file_dialog.h"
#include "diskview/floppy_guard.h"
#include "diskview/moved_source.h"
#include "diskview/transfer_paths.h"
#include "diskview/view_disk_dialog.h"
#include "platform/dos/dos.h"
#include "platform/lz/lz.h"
#include "platform/win/resources.h"
#include "shared/main_window.h"

namespace diskview {
namespace {

constexpr std::size_t RootLength = 3;

enum class FailureAnswer { Bypass, Terminate };

FailureAnswer ShowFailure(const win::Window& owner, win::StringId text, std::string_view path) {
    std::string message = win::LoadString(text) + std::string(path) + "\n";
    if (text == message::CopyFailed) message += win::LoadString(message::PartialCopyRemoved) + "\n";
    message += win::LoadString(message::BypassOrTerminate);
    const win::ButtonChoice choice = disk::ShowDiskMessage(&owner, message, message::CaptionError,
                                                           win::BoxButtons::OkCancel, win::BoxIcon::Stop);
    return choice == win::ButtonChoice::Ok ? FailureAnswer::Bypass : FailureAnswer::Terminate;
}

// One medium behind two drive letters (an image linked to both drives) is
// one place as well: a copy of a file onto itself through the other letter
// would empty it, and a move would then delete it.
bool SameMedium(char firstDrive, char secondDrive) {
    std::uint64_t first = 0, second = 0;
    return dos::GetMediumIdentity(firstDrive, first) == dos::error::None &&
           dos::GetMediumIdentity(secondDrive, second) == dos::error::None && first != 0 && first == second;
}

bool SamePlace(std::string_view first, std::string_view second) {
    std::string firstFull, secondFull;
    if (dos::FullPath(first, firstFull) != dos::error::None) return false;
    if (dos::FullPath(second, secondFull) != dos::error::None) return false;
    // Both are upper-cased full paths, "X:\...".
    if (firstFull == secondFull) return true;
    return firstFull.substr(1) == secondFull.substr(1) && SameMedium(firstFull.front(), secondFull.front());
}

// Where one file comes from and goes to; nothing when a path would not fit
// or a name or directory read from outside is not plain.
struct FilePaths {
    std::string sourceDirectory;
    std::string targetDirectory;
};

std::optional<FilePaths> PathsOf(const store::FileRecord& file, const ViewDiskDlg& dialog, const std::string& base,
                                 const std::string* alternativeSource) {
    const std::optional<std::string> relative = RelativeDirectory(file.directory);
    if (!relative) return std::nullopt;
    FilePaths paths;
    paths.targetDirectory = base;
    if (dialog.MakeDirectories()) paths.targetDirectory += *relative;
    if (dialog.Mode() == ViewDiskMode::HardDiskMoveCopy) {
        paths.sourceDirectory = file.directory;
    } else if (alternativeSource) {
        paths.sourceDirectory = WithTrailingBackslash(*alternativeSource) + *relative;
    } else {
        if (dialog.DriveText().empty()) return std::nullopt;
        paths.sourceDirectory = disk::DirectoryOnDrive(file.directory, dialog.DriveText().front());
        if (paths.sourceDirectory.empty()) return std::nullopt;
    }
    return paths;
}

class ClassCursorScope {
public:
    ClassCursorScope() : window_(shared::TheMainWindow()) {
        if (window_) previous_ = window_->SetClassCursor(win::Cursor::Wait());
    }
    ~ClassCursorScope() {
        if (window_) window_->SetClassCursor(previous_);
    }

private:
    shared::MainWindow* window_;
    win::Cursor previous_ = win::Cursor::Arrow();
};

enum class Outcome { Transferred, Skipped, Terminate };

// One file of the loop, from its paths to its copy.
class FileTransfer {
public:
    FileTransfer(ViewDiskDlg& dialog, std::string base, const std::string* alternativeSource)
        : dialog_(dialog), base_(std::move(base)), alternativeSource_(alternativeSource) {}

    Outcome Transfer(FileSelectionItem& item, std::string& sourcePath);
    // The moved files whose sources could not be deleted.
    const std::vector<std::string>& SourcesKept() const { return sourcesKept_; }

private:
    // The item fails: cleared, and the user bypasses it or ends the loop.
    Outcome Fail(FileSelectionItem& item, win::StringId text, std::string_view path) {
        item.cleared = true;
        return ShowFailure(dialog_, text, path) == FailureAnswer::Bypass ? Outcome::Skipped : Outcome::Terminate;
    }
    Outcome Copy(FileSelectionItem& item, const std::string& source, const std::string& target);

    ViewDiskDlg& dialog_;
    std::string base_;
    const std::string* alternativeSource_;
    std::vector<std::string> sourcesKept_;
};

Outcome FileTransfer::Transfer(FileSelectionItem& item, std::string& sourcePath) {
    const store::FileRecord& file = item.file;
    const std::optional<FilePaths> paths = PathsOf(file, dialog_, base_, alternativeSource_);
    std::optional<std::string> target, source;
    if (paths) {
        target = PathInDirectory(paths->targetDirectory, file.name);
        source = PathInDirectory(paths->sourceDirectory, file.name);
    }
    // A name or directory that is not plain, or a path too long for DOS:
    // the file fails rather than going elsewhere.
    if (!target || !source) {
        return Fail(item, message::NoOutputFile, WithTrailingBackslash(paths ? paths->targetDirectory : base_) + file.name);
    }

    bool checkDuplicate = true;
    if (dialog_.MakeDirectories() && paths->sourceDirectory.size() > RootLength) {
        if (!CanMakeCurrent(paths->targetDirectory)) {
            MakeDirectoryPath(paths->targetDirectory, base_.size());
            checkDuplicate = false;
        } else {
            ReturnToStartDirectory();
        }
    }
    dos::FindState found;
    constexpr std::uint8_t AllEntries = dos::attribute::ReadOnly | dos::attribute::Hidden | dos::attribute::System |
                                        dos::attribute::Directory | dos::attribute::Archive;
    // The source itself at the target would be emptied by the copy: no
    // duplicate to offer. A new name may be taken as well: it is asked
    // about in turn, or the copy would replace that file unasked.
    while (checkDuplicate && !SamePlace(*source, *target) &&
           dos::FindFirst(*target, AllEntries, found) == dos::error::None) {
        std::int16_t choice = 0;
        win::MessageBeep();
        DupFileDlg duplicate(&dialog_, {file.name, std::uint32_t(file.size), file.dateTime}, found.entry, choice);
        duplicate.Execute();
        if (choice == duplicate::Bypass) {
            item.cleared = true;
            return Outcome::Skipped;
        }
        if (choice != duplicate::Rename) break;
        target = PathInDirectory(paths->targetDirectory, found.entry.name);
        if (!target) {
            return Fail(item, message::NoOutputFile, WithTrailingBackslash(paths->targetDirectory) + found.entry.name);
        }
    }
    if (SamePlace(*source, *target)) return Fail(item, message::NoOutputFile, *target);
    sourcePath = *source;
    return Copy(item, *source, *target);
}

Outcome FileTransfer::Copy(FileSelectionItem& item, const std::string& source, const std::string& target) {
    const lz::LzHandle output = lz::LZOpenFile(target, lz::OpenStyle::Create);
    if (output < 0) return Fail(item, message::NoOutputFile, target);
    const lz::LzHandle input = lz::LZOpenFile(source, lz::OpenStyle::Read);
    if (input < 0) {
        lz::LZClose(output);
        lz::LZOpenFile(target, lz::OpenStyle::Delete);
        return Fail(item, message::NoInputFile, source);
    }
    const std::int32_t copied = lz::CopyLZFile(input, output);
    lz::LZClose(input);
    lz::LZClose(output);
    // A partly written target would pass for the file (and a move's rescan
    // would record it at its cut size): it goes, and the source stays.
    if (copied < 0) {
        lz::LZOpenFile(target, lz::OpenStyle::Delete);
        return Fail(item, message::CopyFailed, source);
    }

    std::uint8_t attributes = item.file.attributes;
    dos::GetAttributes(source, attributes);
    dos::SetAttributes(target, attributes & dos::attribute::Settable);
    const MoveCopyState state = dialog_.State();
    if ((state == MoveCopyState::Move || state == MoveCopyState::HardDiskMove) && !DeleteMovedSource(source))
        sourcesKept_.push_back(source);
    return Outcome::Transferred;
}

}  // namespace

bool ViewDiskDlg::TransferFiles(std::string_view destinationPath, disk::DiskNode* destinationDisk,
                                const std::string* alternativeSource) {
    ClassCursorScope hourglass;
    FloppyGuard floppies;
    if (Mode() != ViewDiskMode::HardDiskMoveCopy && !alternativeSource) floppies.Watch(Disk(), DriveText());
    if (destinationDisk && !destinationPath.empty()) {
        floppies.Watch(*destinationDisk, std::string(destinationPath.substr(0, 1)));
    }
    FileTransfer transfer(*this, WithTrailingBackslash(destinationPath), alternativeSource);
    int transferred = 0;
    bool ranToEnd = true;
    std::string lastSource;

    std::vector<FileSelectionItem>& items = Files().Items();
    // Items a terminated loop never reached were not transferred this time either.
    for (FileSelectionItem& item : items) item.transferred = false;
    for (std::size_t index = items.size(); index-- > 0;) {
        FileSelectionItem& item = items[index];
        if (item.cleared) continue;
        if (!floppies.StillInPlace(*this)) {
            ranToEnd = false;
            break;
        }
        std::string source;
        const Outcome outcome = transfer.Transfer(item, source);
        if (outcome == Outcome::Terminate) {
            ranToEnd = false;
            break;
        }
        if (outcome == Outcome::Transferred) {
            ++transferred;
            item.transferred = true;
            lastSource = source;
        }
    }

    ReportSourcesKept(*this, transfer.SourcesKept());
    if (ranToEnd && RemoveDirectories() && State() == MoveCopyState::HardDiskMove && !lastSource.empty()) {
        const std::string directory = DirectoryOfPath(lastSource);
        // On a drive other than the start directory's it may still be that drive's current one.
        if (directory.size() > RootLength) dos::ChangeDirectory(directory.substr(0, RootLength));
        ReturnToStartDirectory();
        if (dos::RemoveDirectory(directory) != dos::error::None) {
            disk::ShowDiskMessage(this, message::SourceDirectoryStays, message::CaptionWarning, win::BoxButtons::Ok,
                                  win::BoxIcon::Exclamation);
        }
    }
    return transferred > 0;
}

}  // namespace diskview
