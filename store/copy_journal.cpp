#include "store/copy_journal.h"

#include <optional>
#include <string_view>

#include "platform/dos/dos.h"
#include "store/catalogue_copy.h"
#include "store/start_directory.h"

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
    dos::FileHandle handle = 0;
    if (dos::Open(StartDirectoryPath(JournalName), dos::OpenMode::Read, handle)) return std::nullopt;
    std::uint32_t length = 0;
    std::optional<std::string> text;
    if (dos::Length(handle, length) == dos::error::None && length <= LongestJournal) {
        std::string bytes(length, '\0');
        std::size_t done = 0;
        if (dos::Read(handle, bytes.data(), bytes.size(), done) == dos::error::None && done == length)
            text = std::move(bytes);
    }
    dos::Close(handle);
    return text;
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
    if (dos::DosError closeError = dos::Close(handle); !error) error = closeError;
    if (error) DeleteIfThere(path);
    return error;
}

dos::DosError CarryOutJournal(const std::vector<JournalStep>& steps) {
    for (const JournalStep& step : steps) {
        const std::string target = StartDirectoryPath(step.name);
        if (step.kind == JournalStep::Kind::Delete) {
            if (dos::DosError error = DeleteIfThere(target)) return error;
            continue;
        }
        const std::string temporary = StartDirectoryPath(TemporaryNameOf(step.name));
        if (!FileExists(temporary)) continue;
        if (dos::DosError error = DeleteIfThere(target)) return error;
        if (dos::DosError error = dos::Rename(temporary, target)) return error;
    }
    return dos::Delete(StartDirectoryPath(JournalName));
}

void RemoveTemporaryCopies() {
    for (const CopiedFile& file : CopyList()) {
        DeleteIfThere(StartDirectoryPath(TemporaryNameOf(file.liveName)));
        DeleteIfThere(StartDirectoryPath(TemporaryNameOf(file.backupName)));
    }
}

void RecoverInterruptedCopy() {
    if (FileExists(StartDirectoryPath(JournalName))) {
        const std::optional<std::string> text = ReadJournalText();
        const std::optional<std::vector<JournalStep>> steps = text ? ParseJournal(*text) : std::nullopt;
        if (steps) {
            if (CarryOutJournal(*steps)) return;  // tried again at the next start
        } else {
            DeleteIfThere(StartDirectoryPath(JournalName));
        }
    }
    RemoveTemporaryCopies();
}

}  // namespace store
