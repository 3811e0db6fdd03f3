// The transfer loop of a move or copy: the selected files, from the last to
// the first, copied through the LZ service into the destination directory
// (below their own directories with MD), with the duplicate dialog where a
// target exists; for a move each source is deleted once its copy is made.

#include <optional>
#include <string>

#include "app/main_window.h"
#include "disk/disk_message_box.h"
#include "disk/file_records.h"
#include "diskview/diskview_messages.h"
#include "diskview/directory_path.h"
#include "diskview/dup_file_dialog.h"
#include "diskview/transfer_paths.h"
#include "diskview/view_disk_dialog.h"
#include "platform/dos/dos.h"
#include "platform/lz/lz.h"
#include "platform/win/resources.h"

namespace diskview {
namespace {

constexpr std::size_t RootLength = 3;

enum class FailureAnswer { Bypass, Terminate };

FailureAnswer ShowFailure(const win::Window& owner, win::StringId text, std::string_view path) {
    const std::string message = win::LoadString(text) + std::string(path) + "\n" +
                                win::LoadString(message::BypassOrTerminate);
    const win::ButtonChoice choice = disk::ShowDiskMessage(&owner, message, message::CaptionError,
                                                           win::BoxButtons::OkCancel, win::BoxIcon::Stop);
    return choice == win::ButtonChoice::Ok ? FailureAnswer::Bypass : FailureAnswer::Terminate;
}

bool SamePlace(std::string_view first, std::string_view second) {
    std::string firstFull, secondFull;
    if (dos::FullPath(first, firstFull) != dos::error::None) return false;
    if (dos::FullPath(second, secondFull) != dos::error::None) return false;
    return firstFull == secondFull;  // both are upper-cased full paths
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
    ClassCursorScope() : window_(app::TheMainWindow()) {
        if (window_) previous_ = window_->SetClassCursor(win::Cursor::Wait());
    }
    ~ClassCursorScope() {
        if (window_) window_->SetClassCursor(previous_);
    }

private:
    app::MainWindow* window_;
    win::Cursor previous_ = win::Cursor::Arrow();
};

}  // namespace

bool ViewDiskDlg::TransferFiles(std::string_view destinationPath, disk::DiskNode*,
                                const std::string* alternativeSource) {
    ClassCursorScope hourglass;
    const std::string base = WithTrailingBackslash(destinationPath);
    const bool move = State() == MoveCopyState::Move || State() == MoveCopyState::HardDiskMove;
    int transferred = 0;
    bool ranToEnd = true;
    std::string lastSource;

    std::vector<FileSelectionItem>& items = Files().Items();
    // Items a terminated loop never reached were not transferred this time either.
    for (FileSelectionItem& item : items) item.transferred = false;
    for (std::size_t index = items.size(); index-- > 0;) {
        FileSelectionItem& item = items[index];
        if (item.cleared) continue;
        const store::FileRecord& file = item.file;

        const std::optional<FilePaths> paths = PathsOf(file, *this, base, alternativeSource);
        std::optional<std::string> target;
        std::optional<std::string> source;
        if (paths) {
            target = PathInDirectory(paths->targetDirectory, file.name);
            source = PathInDirectory(paths->sourceDirectory, file.name);
        }
        if (!target || !source) {
            // A name or directory that is not plain, or a path too long for
            // DOS: the file is failed rather than sent elsewhere.
            const std::string shown = WithTrailingBackslash(paths ? paths->targetDirectory : base) + file.name;
            item.cleared = true;
            if (ShowFailure(*this, message::NoOutputFile, shown) == FailureAnswer::Terminate) {
                ranToEnd = false;
                break;
            }
            continue;
        }

        bool checkDuplicate = true;
        if (MakeDirectories() && paths->sourceDirectory.size() > RootLength) {
            if (!CanMakeCurrent(paths->targetDirectory)) {
                MakeDirectoryPath(paths->targetDirectory, base.size());
                checkDuplicate = false;
            } else {
                ReturnToStartDirectory();
            }
        }
        if (checkDuplicate) {
            dos::FindState found;
            constexpr std::uint8_t AllEntries = dos::attribute::ReadOnly | dos::attribute::Hidden |
                                                dos::attribute::System | dos::attribute::Directory |
                                                dos::attribute::Archive;
            if (dos::FindFirst(*target, AllEntries, found) == dos::error::None) {
                std::int16_t choice = 0;
                win::MessageBeep();
                DupFileDlg duplicate(this, {file.name, std::uint32_t(file.size), file.dateTime}, found.entry, choice);
                duplicate.Execute();
                if (choice == duplicate::Bypass) {
                    item.cleared = true;
                    continue;
                }
                if (choice == duplicate::Rename) {
                    std::optional<std::string> renamed = PathInDirectory(paths->targetDirectory, found.entry.name);
                    if (!renamed) {
                        item.cleared = true;
                        const std::string shown = WithTrailingBackslash(paths->targetDirectory) + found.entry.name;
                        if (ShowFailure(*this, message::NoOutputFile, shown) == FailureAnswer::Terminate) {
                            ranToEnd = false;
                            break;
                        }
                        continue;
                    }
                    target = std::move(renamed);
                }
            }
        }

        // Creating the target would empty the source itself.
        if (SamePlace(*source, *target)) {
            item.cleared = true;
            if (ShowFailure(*this, message::NoOutputFile, *target) == FailureAnswer::Terminate) {
                ranToEnd = false;
                break;
            }
            continue;
        }

        const lz::LzHandle output = lz::LZOpenFile(*target, lz::OpenStyle::Create);
        if (output < 0) {
            item.cleared = true;
            if (ShowFailure(*this, message::NoOutputFile, *target) == FailureAnswer::Terminate) {
                ranToEnd = false;
                break;
            }
            continue;
        }
        const lz::LzHandle input = lz::LZOpenFile(*source, lz::OpenStyle::Read);
        if (input < 0) {
            lz::LZClose(output);
            lz::LZOpenFile(*target, lz::OpenStyle::Delete);
            item.cleared = true;
            if (ShowFailure(*this, message::NoInputFile, *source) == FailureAnswer::Terminate) {
                ranToEnd = false;
                break;
            }
            continue;
        }
        const std::int32_t copied = lz::CopyLZFile(input, output);
        lz::LZClose(input);
        lz::LZClose(output);
        if (copied < 0) {
            item.cleared = true;
            if (ShowFailure(*this, message::CopyFailed, *source) == FailureAnswer::Terminate) {
                ranToEnd = false;
                break;
            }
            continue;
        }

        ++transferred;
        item.transferred = true;
        lastSource = *source;
        std::uint8_t attributes = file.attributes;
        dos::GetAttributes(*source, attributes);
        dos::SetAttributes(*target, attributes & dos::attribute::Settable);
        if (move) {
            dos::SetAttributes(*source, 0);
            dos::Delete(*source);
        }
    }

    if (ranToEnd && RemoveDirectories() && State() == MoveCopyState::HardDiskMove && !lastSource.empty()) {
        ReturnToStartDirectory();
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
