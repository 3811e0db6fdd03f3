#include "options/editor_search.h"

#include <string>

#include "platform/dos/dos.h"

namespace options {
namespace {

bool IsFile(const std::string& path) {
    std::uint8_t attributes = 0;
    if (dos::GetAttributes(path, attributes) != dos::error::None) return false;
    return (attributes & (dos::attribute::Directory | dos::attribute::VolumeLabel)) == 0;
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// A text with a drive or from the root names one place only; any other text
// (a name, or a path below some directory) is looked for in each directory
// of the PATH as well.
bool IsRelativeToAnyDirectory(std::string_view text) {
    return text.find(':') == std::string_view::npos && text.front() != '\\' && text.front() != '/';
}

}  // namespace

bool EditorProgramExists(std::string_view typed, std::string_view pathVariable) {
    if (typed.empty() || typed.size() > dos::MaxPathLength || HasWildcard(typed)) return false;
    const std::string text(typed);
    if (IsFile(text)) return true;
    if (!IsRelativeToAnyDirectory(typed)) return false;

    std::size_t start = 0;
    while (start <= pathVariable.size()) {
        std::size_t end = pathVariable.find(';', start);
        if (end == std::string_view::npos) end = pathVariable.size();
        std::string directory(pathVariable.substr(start, end - start));
        start = end + 1;
        if (directory.empty()) continue;
        if (directory.back() != '\\') directory.push_back('\\');
        if (IsFile(directory + text)) return true;
    }
    return false;
}

bool EditorProgramExists(std::string_view typed) { return EditorProgramExists(typed, dos::GetPathVariable()); }

}  // namespace options
