#include "store/copy_journal.h"

#include <optional>
#include <string_view>

#include "platform/dos/dos.h"
#include "store/catalogue_copy.h"
#include "store/durable_files.h"
#include "store/start_directory.h"
#include "store/whole_file.h"

namespace store {

namespace {

constexpr const char* JournalName = "DWCOPY.$$$";
constexpr std::string_view FirstLine = "DWCOPY";
constexpr std::string_view LastLine = "END";
// A journal holds at most one line per name of the copy list; anything
// longer is not one of ours.
constexpr std::uint32_t LongestJournal = 1024;

bool IsCopyListName(std::string_view name) {
    for (const CopiedFile& file : CopyList())
        if (name == file.liveName || name == file.backupName) return true;
    return false;
}

// Deletes a file; one that is not there is as good as deleted.
dos::DosError DeleteIfThere(const std::string& path) {
    const dos::DosError error = dos::Delete(path);
    return error == dos::error::FileNotFound ? dos::error::None : error;
}

std::optional<std::string> ReadJournalText() {
    return ReadWholeFile(StartDirectoryPath(JournalName), LongestJournal);
}

// The steps of a complete journal; nothing for one cut short or not ours.
std::optional<std::vector<JournalStep>> ParseJournal(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos) return std::nullopt;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    if (lines.size() < 2 || lines.front() != FirstLine || lines.back() != LastLine) return std::nullopt;
    std::vector<JournalStep> steps;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.size() < 3 || line[1] != ' ' || (line[0] != 'R' && line[0] != 'D')) return std::nullopt;
        const std::string_view name = line.substr(2);
        if (!IsCopyListName(name)) return std::nullopt;
        steps.push_back({line[0] == 'R' ? JournalStep::Kind::Replace : JournalStep::Kind::Delete, std::string(name)});
    }
    return steps;
}

}  // namespace

bool FileExists(const std::string& path) {
    std::uint8_t attributes = 0;
    return dos::GetAttributes(path, attributes) == dos::error::None;
}

std::string TemporaryNameOf(const std::string& name) {
    std::string temporary = name;
    if (!temporary.empty()) temporary.back() = '$';
    return temporary;
}

dos::DosError WriteJournal(const std::vector<JournalStep>& steps) {
    std::string text(FirstLine);
    text += "\r\n";
    for (const JournalStep& step : steps) {
        text += step.kind == JournalStep::Kind::Replace ? "R " : "D ";
        text += step.name;
        text += "\r\n";
    }
    text += LastLine;
    text += "\r\n";

    const std::string path = StartDirectoryPath(JournalName);
    dos::FileHandle handle = 0;
    if (dos::DosError error = dos::Create(path, 0, handle)) return error;
    std::size_t done = 0;
    dos::DosError error = dos::Write(handle, text.data(), text.size(), done);
    if (!error && done != text.size()) error = dos::error::DiskFull;
    if (!error) error = dos::Commit(handle);
    if (dos::DosError closeError = dos::Close(handle); !error) error = closeError;
    if (error) DeleteIfThere(path);
    if (!error) CommitStartDirectory();
    return error;
}

namespace {

bool Exists(const std::string& name) { return FileExists(StartDirectoryPath(name)); }

dos::DosError RenameName(const std::string& from, const std::string& to) {
    return dos::Rename(StartDirectoryPath(from), StartDirectoryPath(to));
}

// The forward half: each destination steps aside under its old name, and
// the temporary copy takes its name. A step already done is passed over.
dos::DosError PutInPlace(const std::vector<JournalStep>& steps) {
    for (const JournalStep& step : steps) {
        const std::string temporary = TemporaryNameOf(step.name);
        const std::string old = OldNameOf(step.name);
        if (step.kind == JournalStep::Kind::Replace && !Exists(temporary)) continue;
        if (Exists(step.name)) {
            // An old copy in the way is not ours to lose: the step cannot be done.
            if (Exists(old)) return dos::error::AccessDenied;
            if (dos::DosError error = RenameName(step.name, old)) return error;
        }
        if (step.kind == JournalStep::Kind::Replace)
            if (dos::DosError error = RenameName(temporary, step.name)) return error;
    }
    return dos::error::None;
}

}  // namespace

std::string OldNameOf(const std::string& name) {
    std::string old = name;
    if (!old.empty()) old.back() = '~';
    return old;
}

dos::DosError CarryOutJournal(const std::vector<JournalStep>& steps) {
    if (dos::DosError error = PutInPlace(steps)) return error;
    CommitStartDirectory();
    // The new generation is whole: the old one may go.
    for (const JournalStep& step : steps) DeleteIfThere(StartDirectoryPath(OldNameOf(step.name)));
    const dos::DosError error = dos::Delete(StartDirectoryPath(JournalName));
    CommitStartDirectory();
    return error;
}

dos::DosError UndoJournal(const std::vector<JournalStep>& steps) {
    for (std::size_t index = steps.size(); index-- > 0;) {
        const JournalStep& step = steps[index];
        const std::string temporary = TemporaryNameOf(step.name);
        const std::string old = OldNameOf(step.name);
        // A new copy in place goes back under its temporary name, so that a
        // later try can put it in place again.
        if (step.kind == JournalStep::Kind::Replace && !Exists(temporary) && Exists(step.name))
            if (dos::DosError error = RenameName(step.name, temporary)) return error;
        if (Exists(old) && !Exists(step.name))
            if (dos::DosError error = RenameName(old, step.name)) return error;
    }
    const dos::DosError error = dos::Delete(StartDirectoryPath(JournalName));
    CommitStartDirectory();
    return error;
}

void RemoveTemporaryCopies() {
    for (const CopiedFile& file : CopyList()) {
        for (const char* name : {file.liveName, file.backupName}) {
            DeleteIfThere(StartDirectoryPath(TemporaryNameOf(name)));
            DeleteIfThere(StartDirectoryPath(OldNameOf(name)));
        }
    }
}

void RecoverInterruptedCopy() {
    if (FileExists(StartDirectoryPath(JournalName))) {
        const std::optional<std::string> text = ReadJournalText();
        const std::optional<std::vector<JournalStep>> steps = text ? ParseJournal(*text) : std::nullopt;
        if (steps) {
            // Finished when it can be, else undone; tried again at the next
            // start when neither can be done now.
            if (CarryOutJournal(*steps) && UndoJournal(*steps)) return;
        } else {
            DeleteIfThere(StartDirectoryPath(JournalName));
        }
    }
    RemoveTemporaryCopies();
}

}  // namespace store
