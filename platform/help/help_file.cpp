#include "platform/help/help_file.h"

#include <charconv>

namespace help {
namespace {

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool ParseContext(std::string_view digits, std::uint32_t& context) {
    if (digits.empty() || digits.size() > 10) return false;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), context);
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

// One link mark "[[N|text]]" at the start of `text`; its length, or 0 when
// the mark is malformed.
std::size_t ParseLink(std::string_view text, HelpLink& link) {
    const std::size_t close = text.find("]]");
    if (close == std::string_view::npos) return 0;
    const std::string_view inside = text.substr(2, close - 2);
    const std::size_t bar = inside.find('|');
    if (bar == std::string_view::npos || bar + 1 >= inside.size()) return 0;
    if (!ParseContext(inside.substr(0, bar), link.context)) return 0;
    link.text = std::string(inside.substr(bar + 1));
    return close + 2;
}

}  // namespace

std::optional<HelpFile> HelpFile::Parse(std::string_view text, bool compiled, HelpParseError& error) {
    if (text.size() > MaxHelpFileBytes) {
        error = {0, "the help file is longer than 1 MiB"};
        return std::nullopt;
    }
    HelpFile file;
    HelpTopic* current = nullptr;
    int lineNumber = 0;
    bool headerSeen = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = TrimEnd(text.substr(start, end - start));
        ++lineNumber;
        start = end + 1;
        if (line.size() > MaxLineLength) {
            error = {lineNumber, "line longer than 2000 characters"};
            return std::nullopt;
        }
        if (compiled && !headerSeen) {
            if (line != CompiledHeader) {
                error = {lineNumber, "not a Diskwright help file"};
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        if (!compiled && line.starts_with('#') && !line.starts_with("##")) continue;
        if (line.starts_with(".topic ")) {
            std::string_view rest = line.substr(7);
            const std::size_t space = rest.find(' ');
            std::uint32_t context = 0;
            if (space == std::string_view::npos || !ParseContext(rest.substr(0, space), context)) {
                error = {lineNumber, "expected \".topic NUMBER TITLE\""};
                return std::nullopt;
            }
            const std::string_view title = rest.substr(space + 1);
            if (title.empty() || title.size() > MaxTitleLength) {
                error = {lineNumber, "a topic title must have 1 to 100 characters"};
                return std::nullopt;
            }
            if (file.topics_.count(context) != 0) {
                error = {lineNumber, "topic " + std::to_string(context) + " is defined twice"};
                return std::nullopt;
            }
            if (file.topics_.size() >= MaxTopics) {
                error = {lineNumber, "more than 1000 topics"};
                return std::nullopt;
            }
            current = &file.topics_[context];
            current->context = context;
            current->title = std::string(title);
            continue;
        }
        if (line.starts_with('.')) {
            error = {lineNumber, "unknown directive " + std::string(line.substr(0, line.find(' ')))};
            return std::nullopt;
        }
        if (current == nullptr) {
            if (line.empty()) continue;
            error = {lineNumber, "text before the first topic"};
            return std::nullopt;
        }
        current->lines.emplace_back(line);
    }
    if (compiled && !headerSeen) {
        error = {0, "not a Diskwright help file"};
        return std::nullopt;
    }
    // Blank lines at the end of a body carry nothing.
    for (auto& [context, topic] : file.topics_)
        while (!topic.lines.empty() && topic.lines.back().empty()) topic.lines.pop_back();
    return file;
}

const HelpTopic* HelpFile::Find(std::uint32_t context) const {
    const auto found = topics_.find(context);
    return found == topics_.end() ? nullptr : &found->second;
}

bool HelpFile::Merge(const HelpFile& other, std::uint32_t& duplicate) {
    for (const auto& [context, topic] : other.topics_) {
        if (topics_.count(context) != 0) {
            duplicate = context;
            return false;
        }
    }
    for (const auto& [context, topic] : other.topics_) topics_[context] = topic;
    return true;
}

std::string HelpFile::Compile() const {
    std::string text = std::string(CompiledHeader) + "\n";
    for (const auto& [context, topic] : topics_) {
        text += ".topic " + std::to_string(context) + " " + topic.title + "\n";
        for (const std::string& line : topic.lines) text += line + "\n";
        text += "\n";
    }
    return text;
}

std::vector<HelpLink> LinksOf(std::string_view line) {
    std::vector<HelpLink> links;
    std::size_t at = 0;
    while ((at = line.find("[[", at)) != std::string_view::npos) {
        HelpLink link;
        const std::size_t length = ParseLink(line.substr(at), link);
        if (length == 0) {
            at += 2;
            continue;
        }
        links.push_back(link);
        at += length;
    }
    return links;
}

std::optional<std::string> CheckLinks(const HelpFile& file) {
    for (const auto& [context, topic] : file.Topics()) {
        for (const std::string& line : topic.lines) {
            std::size_t at = 0;
            while ((at = line.find("[[", at)) != std::string::npos) {
                HelpLink link;
                const std::size_t length = ParseLink(std::string_view(line).substr(at), link);
                if (length == 0)
                    return "topic " + std::to_string(context) + ": malformed link \"" + line.substr(at, 40) + "\"";
                if (file.Find(link.context) == nullptr)
                    return "topic " + std::to_string(context) + ": link to missing topic " +
                           std::to_string(link.context);
                at += length;
            }
        }
    }
    return std::nullopt;
}

}  // namespace help
