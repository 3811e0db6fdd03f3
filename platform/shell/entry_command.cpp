#include "platform/shell/entry_command.h"

#include <memory>
#include <vector>

namespace shell {
namespace {

struct GFreeRelease {
    void operator()(gchar* text) const { g_free(text); }
};

std::vector<std::string> CommandWords(GAppInfo* application) {
    const char* line = application ? g_app_info_get_commandline(application) : nullptr;
    if (!line || !*line) return {};
    gchar** words = nullptr;
    if (!g_shell_parse_argv(line, nullptr, &words, nullptr)) return {};
    std::vector<std::string> result;
    for (gchar** word = words; *word; ++word) result.emplace_back(*word);
    g_strfreev(words);
    return result;
}

bool IsFieldCode(const std::string& word) { return word.size() == 2 && word[0] == '%'; }

}  // namespace

std::string EntryProgram(GAppInfo* application) {
    const std::vector<std::string> words = CommandWords(application);
    if (words.empty() || words.front().empty()) return {};
    std::unique_ptr<gchar, GFreeRelease> found(g_find_program_in_path(words.front().c_str()));
    return found ? std::string(found.get()) : std::string();
}

bool EntryTakesTheFileAlone(GAppInfo* application) {
    const std::vector<std::string> words = CommandWords(application);
    if (words.empty()) return false;
    for (std::size_t k = 1; k < words.size(); ++k)
        if (!IsFieldCode(words[k]) && words[k].rfind('-', 0) != 0) return false;
    return true;
}

}  // namespace shell
