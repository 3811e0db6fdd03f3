#include "platform/print/sheet_settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "platform/hostfile/whole_file.h"

namespace printing {
namespace {

constexpr std::size_t MaxFileSize = 4096;
constexpr std::size_t MaxLineLength = 200;

const char* KeyOf(SheetUse use) { return use == SheetUse::Labels ? "label-sheet" : "listing-sheet"; }

// The entries of the file's first MaxFileSize bytes: a file that grew past
// them (not one of ours) is not read whole, nor a line of any length.
std::map<std::string, std::string> ReadEntries() {
    std::map<std::string, std::string> entries;
    std::ifstream file(SheetSettingsPath(), std::ios::binary);
    std::string text(MaxFileSize, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(file.gcount()));
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() > MaxLineLength) continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        entries[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return entries;
}

}  // namespace

std::string SheetName(Sheet sheet) { return sheet == Sheet::A4 ? "A4" : "Letter"; }

std::optional<Sheet> SheetNamed(std::string_view name) {
    if (name == "Letter") return Sheet::Letter;
    if (name == "A4") return Sheet::A4;
    return std::nullopt;
}

std::string SheetSettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    if (config && *config == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::filesystem::path(home && *home ? home : "/") / ".config";
    }
    return (folder / "diskwright" / "printing").string();
}

std::optional<Sheet> RememberedSheet(SheetUse use) {
    const auto entries = ReadEntries();
    const auto found = entries.find(KeyOf(use));
    return found == entries.end() ? std::nullopt : SheetNamed(found->second);
}

bool RememberSheet(SheetUse use, Sheet sheet) {
    auto entries = ReadEntries();
    entries[KeyOf(use)] = SheetName(sheet);
    const std::filesystem::path path = SheetSettingsPath();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::string text;
    for (const auto& [key, value] : entries)
        if (key == KeyOf(SheetUse::Labels) || key == KeyOf(SheetUse::Listing)) text += key + '=' + value + '\n';
    return hostfile::WriteWholeFile(path.string(), text) == 0;
}

}  // namespace printing
