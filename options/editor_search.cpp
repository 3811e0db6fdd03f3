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

// A name alone, with no drive and no directory, is the only kind of text the
// PATH is searched for.
bool IsBareName(std::string_view text) { return text.find_first_of(":\\/") == std::string_view::npos; }

}  // namespace

bool EditorProgramExists(std::string_view typed, std::string_view pathVariable) {
    if (typed.empty() || typed.size() > dos::MaxPathLength || HasWildcard(typed)) return false;
    const std::string text(typed);
    if (IsFile(text)) return true;
    if (!IsBareName(typed)) return false;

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
