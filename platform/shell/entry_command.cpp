/*
 * Splits an application's command line into words by shell quoting rules; the first word gives the
 * program, the others decide whether it gets the file alone. A missing, empty or badly quoted line
 * yields no words, so no program is found and the file test fails.
 */
#include "platform/shell/entry_command.h"

#include <vector>

#include "platform/shell/program_in_path.h"

namespace shell {
namespace {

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
    return words.empty() ? std::string() : ProgramInPath(words.front());
}

bool EntryTakesTheFileAlone(GAppInfo* application) {
    const std::vector<std::string> words = CommandWords(application);
    if (words.empty()) return false;
    // In "gedit --new-window %U" both later words pass; in "env gedit %f" the word gedit ends the
    // test with false.
    for (std::size_t k = 1; k < words.size(); ++k)
        if (!IsFieldCode(words[k]) && words[k].rfind('-', 0) != 0) return false;
    return true;
}

}  // namespace shell
