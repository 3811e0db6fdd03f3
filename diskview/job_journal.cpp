/*
 * Keeps a text record of a running file job on disk and, when one is found left over, settles it
 * with the user. JournalScope writes the record through WriteJobJournal when a job starts and
 * removes it, or puts back the one it displaced, when the job ends. RecoverUnfinishedJob reads a
 * leftover through ParseJournal, which accepts the whole text or nothing, then deals with waiting
 * moved files, a viewed copy and the list of changed disks. Scopes of one run are chained through
 * innermostScope, so recovery keeps off a journal that a running job still owns.
 */
#include "diskview/job_journal.h"

#include <algorithm>
#include <string_view>

#include "disk/disk_check.h"
#include "disk/disk_message_box.h"
#include "disk/disk_node.h"
#include "disk/disk_messages.h"
#include "disk/mount_drive.h"
#include "diskview/diskview_messages.h"
#include "diskview/directory_path.h"
#include "diskview/transfer_paths.h"
#include "diskview/work_directory.h"
#include "platform/dos/dos.h"
#include "platform/dos/link_zone.h"
#include "platform/shell/private_file_copy.h"
#include "platform/win/resources.h"
#include "store/start_directory.h"
#include "store/whole_file.h"

namespace diskview {
namespace {

constexpr const char* JournalName = "DWJOB.$$$";
// A journal is written whole under this name first, then takes the other's
// place; ended between the two, the new one is the journal.
constexpr const char* NewJournalName = "DWJOB.$$N";
constexpr std::string_view FirstLine = "DWJOB";
constexpr std::string_view LastLine = "END";
// Two disks and a single-drive job's lines fit many times over.
constexpr std::uint32_t LongestJournal = 8192;
constexpr std::size_t LongestName = 64;
// A FAT volume label has room for 11 characters.
constexpr std::size_t LongestLabel = 11;
// Writer and reader depend on the same bound: WithEarlierLines stops adding disks at four, because
// ParseJournal refuses the whole journal at a fifth D line.
constexpr std::size_t MaxDisks = 4;
constexpr std::size_t LongestHostPath = 1024;
// Enough to show the user what waits without a box taller than the screen.
constexpr std::size_t FilesShown = 8;
// A DOS search returns hidden, system and directory entries only when their bits are asked for.
// Without them a hidden file in the work directory would be missed, and so would a hidden file
// already standing at a target path.
constexpr std::uint8_t EveryEntry = dos::attribute::ReadOnly | dos::attribute::Hidden | dos::attribute::System |
                                    dos::attribute::Directory | dos::attribute::Archive;
constexpr int MaxDepth = 40;

std::string JournalPath() { return store::StartDirectoryPath(JournalName); }
std::string NewJournalPath() { return store::StartDirectoryPath(NewJournalName); }

// Splits at each tab and keeps empty fields, so the callers can insist on an exact count: "A"
// gives one field, "A" followed by a tab gives two, and an empty text gives one empty field. The
// views point into the caller's text and are valid only as long as it is.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = text.find('\t');
        fields.push_back(text.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        text.remove_prefix(tab + 1);
    }
}

bool IsPlainText(std::string_view text, std::size_t longest) {
    if (text.size() > longest) return false;
    for (char c : text) {
        // The cast matters where char is signed: letters above 0x7F would be negative there and be
        // refused as control characters. Tab, CR and LF are refused, which keeps a value from
        // containing the journal's own separators. An empty text passes.
        if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

std::optional<JournalDisk> DiskOf(std::string_view name, std::string_view label) {
    if (!IsPlainText(name, LongestName) || !IsPlainText(label, LongestLabel)) return std::nullopt;
    return JournalDisk{std::string(name), std::string(label)};
}

bool IsDriveLetter(std::string_view text) { return text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z'; }

// "A:\" or "A:\OLD\1993": a drive and plain names only, within a DOS path's length.
bool IsDestinationPath(std::string_view path) {
    // The length test comes first, so that reading path[1] and path[2] stays within the text. Only
    // capital drive letters pass.
    if (path.size() < 3 || path.size() > dos::MaxPathLength || !IsDriveLetter(path.substr(0, 1)) || path[1] != ':' ||
        path[2] != '\\')
        return false;
    // Three characters are the root, "A:\", which has no directory part for RelativeDirectory to
    // judge.
    return path.size() == 3 || RelativeDirectory(path).has_value();
}

std::optional<JobJournal> ParseJournal(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        // Every line, END included, must be closed by CR LF. A text that stops in the middle of a
        // line is refused as a whole instead of being used up to the break.
        if (end == std::string_view::npos) return std::nullopt;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    // At least two lines are needed so that DWJOB and END are separate lines. With END required at
    // the end, a journal cut off exactly between two lines is refused too.
    if (lines.size() < 2 || lines.front() != FirstLine || lines.back() != LastLine) return std::nullopt;
    JobJournal journal;
    // The lines between the first and the last may come in any order, so whether S and T were both
    // seen can be judged only after the loop.
    bool hasSource = false, hasTarget = false;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.size() < 2 || line[1] != ' ') return std::nullopt;
        const std::vector<std::string_view> fields = Fields(line.substr(2));
        switch (line[0]) {
        case 'K':
            // STAGED is accepted after MOVE only: "COPY" with a second field falls to the next
            // test, where a field count other than 1 refuses the journal.
            if (fields.size() == 2 && fields[0] == "MOVE" && fields[1] == "STAGED") {
                journal.staged = true;
            } else if (fields.size() != 1 || (fields[0] != "MOVE" && fields[0] != "COPY")) {
                return std::nullopt;
            }
            journal.singleDrive = true;
            journal.move = fields[0] == "MOVE";
            break;
        case 'D': {
            const auto disk = fields.size() == 2 ? DiskOf(fields[0], fields[1]) : std::nullopt;
            if (!disk || journal.disks.size() == MaxDisks) return std::nullopt;
            journal.disks.push_back(*disk);
            break;
        }
        case 'S': {
            const auto disk = fields.size() == 3 ? DiskOf(fields[1], fields[2]) : std::nullopt;
            if (!disk || !IsDriveLetter(fields[0])) return std::nullopt;
            journal.sourceDrive = fields[0][0];
            journal.source = *disk;
            hasSource = true;
            break;
        }
        case 'T': {
            const auto disk = fields.size() == 4 ? DiskOf(fields[2], fields[3]) : std::nullopt;
            if (!disk || !IsDestinationPath(fields[0]) || (fields[1] != "0" && fields[1] != "1")) return std::nullopt;
            journal.destinationPath = std::string(fields[0]);
            journal.keepDirectories = fields[1] == "1";
            journal.destination = *disk;
            hasTarget = true;
            break;
        }
        case 'V': {
            const auto disk = fields.size() == 4 ? DiskOf(fields[2], fields[3]) : std::nullopt;
            const std::string_view file = fields.size() == 4 ? fields[1] : std::string_view();
            // Splits the floppy file's path at its last backslash. In "A:\LETTERS\AUNT.TXT" that
            // is at 10, giving the directory "A:\LETTERS". In "A:\AUNT.TXT" it is at 2, and three
            // characters are taken so that the root keeps its backslash: "A:" alone would fail
            // IsDestinationPath.
            const std::size_t last = file.rfind('\\');
            if (!disk || !IsPlainText(fields[0], LongestHostPath) || fields[0].empty() || last == std::string_view::npos ||
                !IsDestinationPath(file.substr(0, last == 2 ? 3 : last)) || !IsPlainFileName(file.substr(last + 1)))
                return std::nullopt;
            journal.viewCopy = std::string(fields[0]);
            journal.viewedFile = std::string(file);
            journal.viewedDisk = *disk;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    // A move's files can go on or back only when both places are known.
    if (journal.singleDrive && journal.move && !(hasSource && hasTarget)) return std::nullopt;
    return journal;
}

std::string NameAndLabel(const JournalDisk& disk) { return disk.name + " (" + disk.label + ")"; }

// The files below the work directory, as paths relative to it ("LETTERS\AUNT.TXT").
void ListWorkFiles(const std::string& directory, const std::string& relative, int depth,
                   std::vector<std::string>& files) {
    if (depth > MaxDepth) return;
    dos::FindState state;
    for (dos::DosError error = dos::FindFirst(directory + "\\*.*", EveryEntry, state); error == dos::error::None;
         error = dos::FindNext(state)) {
        const dos::DirectoryEntry& entry = state.entry;
        // Leaves out "." and "..", which would lead the recursion back into the same directory or
        // above it, and a volume label, which is not a file.
        if (entry.name.empty() || entry.name.front() == '.' || (entry.attributes & dos::attribute::VolumeLabel))
            continue;
        const std::string below = relative.empty() ? entry.name : relative + "\\" + entry.name;
        if (entry.attributes & dos::attribute::Directory) {
            ListWorkFiles(directory + "\\" + entry.name, below, depth + 1, files);
        } else {
            files.push_back(below);
        }
    }
}

std::string FileLines(const std::vector<std::string>& files) {
    std::string lines;
    // With ten files, eight are named and the closing line gives the remaining 2.
    for (std::size_t i = 0; i < files.size() && i < FilesShown; ++i) lines += "\n" + files[i];
    if (files.size() > FilesShown)
        lines += "\n" + disk::FillPlaceholder(disk::message::MoreUnread, std::to_string(files.size() - FilesShown));
    return lines;
}

std::optional<std::string> ReadWhole(const std::string& path) {
    dos::FileHandle handle = 0;
    if (dos::Open(path, dos::OpenMode::Read, handle) != dos::error::None) return std::nullopt;
    std::string content;
    char buffer[16384];
    std::size_t got = 0;
    dos::DosError error = dos::error::None;
    // The loop ends both on an error and at the end of the file (no error, 0 bytes). The error is
    // therefore kept and tested after the handle is closed, so that a file read only in part is
    // not returned as its content.
    while ((error = dos::Read(handle, buffer, sizeof buffer, got)) == dos::error::None && got > 0)
        content.append(buffer, got);
    dos::Close(handle);
    if (error != dos::error::None) return std::nullopt;
    return content;
}

// Whether both files hold the same bytes (a copy the ended job had made already).
bool SameContent(const std::string& first, const std::string& second) {
    // A file that cannot be read counts as different. PutFiles deletes the work copy on a true
    // result, so doubt has to come out as false.
    const std::optional<std::string> a = ReadWhole(first);
    const std::optional<std::string> b = ReadWhole(second);
    return a && b && *a == *b;
}

// Copies one file; a target that could not be written whole is deleted.
bool CopyFile(const std::string& source, const std::string& target) {
    dos::FileHandle input = 0, output = 0;
    if (dos::Open(source, dos::OpenMode::Read, input) != dos::error::None) return false;
    // When the target cannot be created the function leaves without deleting anything. The delete
    // further down applies only to a target this call has created itself.
    if (dos::Create(target, 0, output) != dos::error::None) {
        dos::Close(input);
        return false;
    }
    bool copied = true;
    char buffer[16384];
    for (;;) {
        std::size_t got = 0, put = 0;
        if (dos::Read(input, buffer, sizeof buffer, got) != dos::error::None) {
            copied = false;
            break;
        }
        if (got == 0) break;
        // DOS reports a full disk as a successful write of fewer bytes than asked, so the count
        // has to be compared as well as the error.
        if (dos::Write(output, buffer, got, put) != dos::error::None || put != got) {
            copied = false;
            break;
        }
    }
    dos::Close(input);
    // Closing can still fail while the last data is written out, so the copy counts as made only
    // after a good close. The target must also be closed before it is deleted.
    if (dos::Close(output) != dos::error::None) copied = false;
    if (!copied) dos::Delete(target);
    return copied;
}

// Puts the files of the work directory on the disk in `drive`, below `base`
// (keeping their directories, or side by side); what is put there leaves
// the work directory. Returns the files that stay.
std::vector<std::string> PutFiles(const win::Window& owner, const JournalDisk& disk, char drive,
                                  const std::string& base, bool keepDirectories,
                                  const std::vector<std::string>& files) {
    const std::string driveText(1, drive);
    // If the user cancels the prompt, or the wrong disk is in the drive, the full list is
    // returned: nothing has been moved and every file still waits.
    if (disk::ShowMountPrompt(owner, disk.name, disk.label, driveText) != win::ButtonChoice::Ok) return files;
    if (!disk::CheckLabelInDrive(&disk.label, driveText, &owner)) return files;
    const std::string work = WorkDirectoryPath();
    std::vector<std::string> left;
    for (const std::string& file : files) {
        const std::size_t slash = file.rfind('\\');
        const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
        // For the file "LETTERS\AUNT.TXT" and the base "A:\OLD" the target directory is
        // "A:\OLD\LETTERS" when directories are kept, and "A:\OLD" otherwise. Side by side, two
        // files of one name from different directories meet at the same target: the second stays
        // in the work directory unless its bytes are the same.
        const std::string targetDirectory = keepDirectories && slash != std::string::npos
                                                ? WithTrailingBackslash(base) + file.substr(0, slash)
                                                : base;
        const std::optional<std::string> targetPath = PathInDirectory(targetDirectory, name);
        if (!targetPath) {
            left.push_back(file);
            continue;
        }
        // The result is not looked at here: if the directory is still absent, CopyFile cannot
        // create its target and the file goes on the list of those that stay.
        if (!CanMakeCurrent(targetDirectory)) MakeDirectoryPath(targetDirectory, WithTrailingBackslash(base).size());
        // A file of that name there stays as it is; the moved one waits,
        // unless it is that file already.
        const std::string source = work + "\\" + file;
        dos::FindState found;
        const bool there = dos::FindFirst(*targetPath, EveryEntry, found) == dos::error::None;
        // Three cases lead on to the delete or back to the list. A target with the same bytes
        // needs no copy and goes on; one with other bytes is left alone and the file waits; with
        // no target, the result of CopyFile decides. A directory of that name cannot be read as a
        // file, so it counts as different.
        if (there ? !SameContent(source, *targetPath) : !CopyFile(source, *targetPath)) {
            left.push_back(file);
            continue;
        }
        std::uint8_t attributes = 0;
        // The attributes are read before the source's are cleared below, and go on the target only
        // after its content is complete. The mask keeps out bits that cannot be set, such as the
        // directory bit.
        if (dos::GetAttributes(source, attributes) == dos::error::None)
            dos::SetAttributes(*targetPath, attributes & dos::attribute::Settable);
        // DOS refuses to delete a read-only file, so the attributes are cleared first.
        dos::SetAttributes(source, 0);
        dos::Delete(source);
    }
    return left;
}

// The single-drive move's files: on, back, or left where they are. True when none are left.
bool SettleMovedFiles(const win::Window& owner, const JobJournal& journal) {
    const std::string work = WorkDirectoryPath();
    // Only what is really in the work directory goes on: a link in it, or in its place, is not followed.
    const dos::NoLinksBelow zone(work);
    if (!zone.Active()) return true;
    std::vector<std::string> files;
    ListWorkFiles(work, "", 0, files);
    // Nothing waits any more, for instance when an earlier recovery put the last file away but
    // ended before removing the journal. True lets the caller drop it.
    if (files.empty()) return true;
    const std::string waiting = win::LoadString(message::UnfinishedMove) + work + ":" + FileLines(files) + "\n";
    std::vector<std::string> left = files;
    if (disk::ShowDiskMessage(&owner,
                              waiting + win::LoadString(message::PutOnDestination) + NameAndLabel(journal.destination) +
                                  ", " + journal.destinationPath + "?",
                              message::CaptionWarning, win::BoxButtons::YesNo,
                              win::BoxIcon::Question) == win::ButtonChoice::Yes) {
        left = PutFiles(owner, journal.destination, journal.destinationPath.front(), journal.destinationPath,
                        journal.keepDirectories, files);
    } else if (disk::ShowDiskMessage(&owner,
                                     win::LoadString(message::PutBackOnSource) + NameAndLabel(journal.source) + "? " +
                                         win::LoadString(message::NoLeavesThem) + work + ".",
                                     message::CaptionWarning, win::BoxButtons::YesNo,
                                     win::BoxIcon::Question) == win::ButtonChoice::Yes) {
        // Going back, the base is the root of the source drive and directories are kept whatever
        // the journal says about the destination: "LETTERS\AUNT.TXT" returns to
        // "A:\LETTERS\AUNT.TXT".
        left = PutFiles(owner, journal.source, journal.sourceDrive, std::string(1, journal.sourceDrive) + ":\\", true,
                        files);
    } else {
        // No to both questions leaves the files in place. False makes RecoverUnfinishedJob keep
        // the journal, the only record of which disks they belong to.
        return false;
    }
    ReturnToStartDirectory();
    if (left.empty()) {
        // The files are gone by now, but directories they stood in may remain.
        EmptyWorkDirectory();
        return true;
    }
    disk::ShowDiskMessage(&owner, win::LoadString(message::FilesStayInWork) + work + ":" + FileLines(left),
                          message::CaptionWarning, win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    return false;
}

// The private copy of a View the program was ended during: offered for
// write-back when it differs from the floppy's file; kept where it is otherwise.
void SettleViewedCopy(const win::Window& owner, const JobJournal& journal) {
    const std::string keptIn = win::LoadString(message::ChangesKept) + journal.viewCopy + ".";
    if (disk::ShowDiskMessage(&owner,
                              win::LoadString(message::EditedCopyLeft) + journal.viewCopy + "\n" +
                                  win::LoadString(message::WriteItBack) + journal.viewedFile + ", " +
                                  NameAndLabel(journal.viewedDisk) + "? " + win::LoadString(message::NoKeepsIt),
                              message::CaptionWarning, win::BoxButtons::YesNo,
                              win::BoxIcon::Question) != win::ButtonChoice::Yes)
        return;
    const std::string driveText = journal.viewedFile.substr(0, 1);
    if (disk::ShowMountPrompt(owner, journal.viewedDisk.name, journal.viewedDisk.label, driveText) !=
            win::ButtonChoice::Ok ||
        !disk::CheckLabelInDrive(&journal.viewedDisk.label, driveText, &owner)) {
        // This function returns no result, so the journal may be removed after it even though the
        // copy was not written back. The box is what tells the user where the copy lies.
        disk::ShowDiskMessage(&owner, keptIn, message::CaptionWarning, win::BoxButtons::Ok, win::BoxIcon::Exclamation);
        return;
    }
    bool written = false;
    if (shell::WriteBackKeptCopy(journal.viewCopy, journal.viewedFile, written) != dos::error::None) {
        disk::ShowDiskMessage(&owner, win::LoadString(message::WriteBackFailed) + journal.viewedFile + ". " + keptIn,
                              message::CaptionError, win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    }
}

}  // namespace

bool WriteJobJournal(const JobJournal& journal) {
    std::string text(FirstLine);
    text += "\r\n";
    // STAGED is written for a move only; a copy gives "K COPY" whatever its staged flag says. The
    // S and T lines below follow the same condition, as ParseJournal refuses a move without both.
    if (journal.singleDrive) text += !journal.move ? "K COPY\r\n" : journal.staged ? "K MOVE\tSTAGED\r\n" : "K MOVE\r\n";
    for (const JournalDisk& disk : journal.disks) text += "D " + disk.name + "\t" + disk.label + "\r\n";
    if (journal.singleDrive && journal.move) {
        text += "S " + std::string(1, journal.sourceDrive) + "\t" + journal.source.name + "\t" + journal.source.label +
                "\r\n";
        text += "T " + journal.destinationPath + "\t" + (journal.keepDirectories ? "1" : "0") + "\t" +
                journal.destination.name + "\t" + journal.destination.label + "\r\n";
    }
    if (!journal.viewCopy.empty()) {
        text += "V " + journal.viewCopy + "\t" + journal.viewedFile + "\t" + journal.viewedDisk.name + "\t" +
                journal.viewedDisk.label + "\r\n";
    }
    text += LastLine;
    text += "\r\n";
    dos::FileHandle handle = 0;
    if (dos::Create(NewJournalPath(), 0, handle) != dos::error::None) return false;
    std::size_t done = 0;
    bool written = dos::Write(handle, text.data(), text.size(), done) == dos::error::None && done == text.size();
    if (dos::Close(handle) != dos::error::None) written = false;
    // The old journal has to go first, because a DOS rename fails when the new name is taken.
    // Between the two calls only DWJOB.$$N exists, which is why ReadJobJournal tries that name as
    // well.
    dos::Delete(JournalPath());
    if (written && dos::Rename(NewJournalPath(), JournalPath()) == dos::error::None) return true;
    RemoveJobJournal();
    return false;
}

namespace {

std::optional<JobJournal> ReadJournalFile(const std::string& path) {
    const std::optional<std::string> text = store::ReadWholeFile(path, LongestJournal);
    return text ? ParseJournal(*text) : std::nullopt;
}

}  // namespace

std::optional<JobJournal> ReadJobJournal() {
    // The settled name is tried first. The new name counts only when the first is absent or does
    // not parse, and one cut short while being written fails on its missing END line.
    if (std::optional<JobJournal> journal = ReadJournalFile(JournalPath())) return journal;
    return ReadJournalFile(NewJournalPath());
}

JournalDisk JournalDiskOf(const disk::DiskNode& disk) { return {disk.Name(), disk.Label()}; }

void RemoveJobJournal() {
    dos::Delete(JournalPath());
    dos::Delete(NewJournalPath());
}

namespace {

// The innermost job of this run that keeps a journal.
JournalScope* innermostScope = nullptr;

// The job's journal with the lines of the journal it takes the place of (a
// waiting single-drive move, a View waiting for its program); disks named
// twice are named once, within a journal's bounds.
JobJournal WithEarlierLines(const JobJournal& journal, const JobJournal& earlier) {
    JobJournal both = journal;
    // The fields of a single-drive job are taken over as one group, so a source from one job is
    // not paired with a destination from another. The job's own lines win where both journals have
    // them.
    if (!journal.singleDrive && earlier.singleDrive) {
        both.singleDrive = true;
        both.move = earlier.move;
        both.staged = earlier.staged;
        both.sourceDrive = earlier.sourceDrive;
        both.source = earlier.source;
        both.destinationPath = earlier.destinationPath;
        both.keepDirectories = earlier.keepDirectories;
        both.destination = earlier.destination;
    }
    if (journal.viewCopy.empty()) {
        both.viewCopy = earlier.viewCopy;
        both.viewedFile = earlier.viewedFile;
        both.viewedDisk = earlier.viewedDisk;
    }
    for (const JournalDisk& disk : earlier.disks) {
        const bool named = std::any_of(both.disks.begin(), both.disks.end(), [&](const JournalDisk& other) {
            return other.name == disk.name && other.label == disk.label;
        });
        // If the job names X and Y and the earlier journal Y, Z, W and V, then Y is skipped, Z and
        // W are added, and V is dropped at the limit of four.
        if (!named && both.disks.size() < MaxDisks) both.disks.push_back(disk);
    }
    return both;
}

}  // namespace

JournalScope::JournalScope(const JobJournal& journal) : outer_(innermostScope) {
    innermostScope = this;
    if (outer_) {
        // The outer scope's written_ already includes what that scope took over itself, so one
        // step outwards is enough however deep the nesting.
        before_ = outer_->written_;
    } else if (!journal.singleDrive) {
        // A single-drive job cannot start while moved files wait in the work directory.
        std::optional<JobJournal> earlier = ReadJobJournal();
        // Only a staged move is carried on from an ended run, since its sources may be gone. Any
        // other leftover is replaced by the journal written below.
        if (earlier && earlier->singleDrive && earlier->staged) before_ = std::move(earlier);
    }
    Rewrite(journal);
}

void JournalScope::Rewrite(const JobJournal& journal) {
    // Merges with before_ and not with the last written_, so lines dropped from the job's journal
    // between two calls do not linger. before_ must be set before the constructor's first call.
    written_ = before_ ? WithEarlierLines(journal, *before_) : journal;
    WriteJobJournal(written_);
}

JournalScope::~JournalScope() {
    // Scopes must end in the reverse order of their start, or innermostScope would point to one
    // that is already gone.
    innermostScope = outer_;
    if (before_) {
        WriteJobJournal(*before_);
    } else {
        RemoveJobJournal();
    }
}

void RecoverUnfinishedJob(const win::Window& owner) {
    if (innermostScope) return;
    dos::FindState found;
    // Tests for the files themselves, because ReadJobJournal gives the same empty result for a
    // missing journal and for one that does not parse. The second kind is removed below.
    if (dos::FindFirst(JournalPath(), EveryEntry, found) != dos::error::None &&
        dos::FindFirst(NewJournalPath(), EveryEntry, found) != dos::error::None)
        return;
    const std::optional<JobJournal> journal = ReadJobJournal();
    if (!journal) {
        RemoveJobJournal();
        return;
    }
    bool settled = true;
    if (journal->singleDrive && journal->staged) {
        settled = SettleMovedFiles(owner, *journal);
    } else if (journal->singleDrive) {
        // No source was deleted yet: the work directory holds copies only,
        // the last of them perhaps cut short.
        EmptyWorkDirectory();
    }
    // One journal can hold a waiting move, a viewed copy and changed disks together, as
    // WithEarlierLines joins them, so each part is looked at on its own. If moved files stay, the
    // whole journal stays, and the other parts come up again with them.
    if (!journal->viewCopy.empty()) SettleViewedCopy(owner, *journal);
    if (!journal->disks.empty()) {
        std::string names;
        for (const JournalDisk& disk : journal->disks) names += "\n" + NameAndLabel(disk);
        disk::ShowDiskMessage(&owner, win::LoadString(message::UpdateChangedDisks) + names, message::CaptionWarning,
                              win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    }
    // Files still waiting keep the journal: the question comes again.
    if (settled) RemoveJobJournal();
    ReturnToStartDirectory();
}

}  // namespace diskview
