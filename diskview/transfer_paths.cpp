#include "diskview/transfer_paths.h"

#include <algorithm>

#include "platform/dos/dos.h"
#include "store/start_directory.h"

namespace diskview {
namespace {

constexpr std::size_t MaxBaseLength = 8;
constexpr std::size_t MaxExtensionLength = 3;

bool IsNameCharacter(char character) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x20 || byte == 0x7f) return false;
    return std::string_view("\\/:*?\"<>|+=;,[] ").find(character) == std::string_view::npos;
}

}  // namespace

std::string NameAsDosTakesIt(std::string_view name) {
    std::string taken(name);
    const std::size_t period = taken.find('.');
    if (period != std::string::npos) {
        std::size_t baseEnd = period;
        while (baseEnd > 0 && taken[baseEnd - 1] == ' ') --baseEnd;
        taken.erase(baseEnd, period - baseEnd);
    }
    while (!taken.empty() && taken.back() == ' ') taken.pop_back();
    return taken;
}

bool IsPlainFileName(std::string_view given) {
    const std::string taken = NameAsDosTakesIt(given);
    const std::string_view name = taken;
    if (name.empty() || name.front() == '.') return false;
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c == '.' || IsNameCharacter(c); })) {
        return false;
    }
    const std::size_t period = name.find('.');
    if (period == std::string_view::npos) return name.size() <= MaxBaseLength;
    const std::string_view extension = name.substr(period + 1);
    return period <= MaxBaseLength && extension.size() <= MaxExtensionLength &&
           extension.find('.') == std::string_view::npos;
}

std::optional<std::string> RelativeDirectory(std::string_view directory) {
    const std::size_t first = directory.find('\\');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view relative = directory.substr(first + 1);
    std::string_view rest = relative;
    while (!rest.empty()) {
        const std::size_t next = rest.find('\\');
        if (!IsPlainFileName(rest.substr(0, next))) return std::nullopt;
        if (next == std::string_view::npos) break;
        rest.remove_prefix(next + 1);
        if (rest.empty()) return std::nullopt;  // "A\" ends in a separator
    }
    return std::string(relative);
}

std::string WithTrailingBackslash(std::string_view directory) {
    std::string path(directory);
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

std::optional<std::string> PathInDirectory(std::string_view directory, std::string_view name) {
    if (!IsPlainFileName(name)) return std::nullopt;
    std::string path = WithTrailingBackslash(directory);
    path += NameAsDosTakesIt(name);
    if (path.size() > dos::MaxPathLength) return std::nullopt;
    return path;
}

std::string DirectoryOfPath(std::string_view path) {
    const std::size_t last = path.rfind('\\');
    if (last == std::string_view::npos) return std::string(path);
    // The root keeps its backslash.
    if (last == 2) return std::string(path.substr(0, 3));
    return std::string(path.substr(0, last));
}

void ReturnToStartDirectory() {
    const std::string& start = store::StartDirectory();
    if (start.empty()) return;
    dos::SetCurrentDrive(start.front());
    dos::ChangeDirectory(start);
}

}  // namespace diskview
