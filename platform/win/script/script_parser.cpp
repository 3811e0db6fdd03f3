#include "platform/win/script/script_action.h"

#include <cctype>
#include <charconv>

namespace win::script {
namespace {

struct LineFailure {
    std::string message;
};

class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    bool AtEnd() {
        SkipSpace();
        return at_ >= line_.size() || line_[at_] == '#';
    }
    std::string Word(const char* what) {
        SkipSpace();
        if (AtEnd()) throw LineFailure{std::string("missing ") + what};
        const std::size_t start = at_;
        while (at_ < line_.size() && !std::isspace(static_cast<unsigned char>(line_[at_]))) ++at_;
        return std::string(line_.substr(start, at_ - start));
    }
    int Number(const char* what, int low, int high) {
        const std::string word = Word(what);
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size())
            throw LineFailure{std::string("expected a number for ") + what + ", found \"" + word + "\""};
        if (value < low || value > high)
            throw LineFailure{std::string(what) + " " + word + " is outside " + std::to_string(low) + " to " +
                              std::to_string(high)};
        return value;
    }
    std::string String(const char* what) {
        SkipSpace();
        if (at_ >= line_.size() || line_[at_] != '"')
            throw LineFailure{std::string("expected a string in double quotes for ") + what};
        ++at_;
        std::string out;
        for (;;) {
            if (at_ >= line_.size()) throw LineFailure{"a string is not closed"};
            const char c = line_[at_++];
            if (c == '"') break;
            if (c == '\\') {
                if (at_ >= line_.size()) throw LineFailure{"a string is not closed"};
                const char e = line_[at_++];
                if (e == '"' || e == '\\')
                    out += e;
                else if (e == 'n')
                    out += '\n';
                else
                    throw LineFailure{std::string("unknown escape \\") + e};
            } else {
                out += c;
            }
        }
        return out;
    }
    void End() {
        if (!AtEnd()) throw LineFailure{"unexpected \"" + Word("") + "\" at the end of the line"};
    }

private:
    void SkipSpace() {
        while (at_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[at_]))) ++at_;
    }
    std::string_view line_;
    std::size_t at_ = 0;
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

ControlId ReadId(LineReader& reader) { return static_cast<ControlId>(reader.Number("the id", 0, 65535)); }

char ReadDrive(LineReader& reader) {
    const std::string word = reader.Word("the drive letter");
    std::string letter = word;
    if (letter.size() == 2 && letter[1] == ':') letter.pop_back();
    if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])))
        throw LineFailure{"expected a drive letter, found \"" + word + "\""};
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
}

ScriptAction ParseAction(std::string_view line) {
    LineReader reader(line);
    ScriptAction action;
    const std::string verb = Lower(reader.Word("the verb"));
    if (verb == "dialog") {
        action.verb = Verb::Dialog;
        action.name = reader.Word("the dialog name");
        for (char& c : action.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (verb == "type") {
        action.verb = Verb::Type;
        action.id = ReadId(reader);
        action.text = reader.String("the text");
    } else if (verb == "check" || verb == "uncheck" || verb == "deselect" || verb == "click") {
        action.verb = verb == "check"     ? Verb::Check
                      : verb == "uncheck" ? Verb::Uncheck
                      : verb == "click"   ? Verb::Click
                                          : Verb::Deselect;
        action.id = ReadId(reader);
    } else if (verb == "select" || verb == "dblselect") {
        action.verb = verb == "select" ? Verb::Select : Verb::DoubleSelect;
        action.id = ReadId(reader);
        action.text = reader.String("the line's text");
    } else if (verb == "selectindex") {
        action.verb = Verb::SelectIndex;
        action.id = ReadId(reader);
        action.index = reader.Number("the index", 0, 32767);
    } else if (verb == "answer") {
        action.verb = Verb::Answer;
        const std::string word = Lower(reader.Word("the button"));
        static constexpr std::pair<std::string_view, ButtonChoice> kButtons[] = {
            {"ok", ButtonChoice::Ok},       {"cancel", ButtonChoice::Cancel}, {"yes", ButtonChoice::Yes},
            {"no", ButtonChoice::No},       {"retry", ButtonChoice::Retry},   {"abort", ButtonChoice::Abort},
            {"ignore", ButtonChoice::Ignore}};
        bool found = false;
        for (const auto& [name, choice] : kButtons) {
            if (name == word) {
                action.answer = choice;
                found = true;
            }
        }
        if (!found) throw LineFailure{"unknown button \"" + word + "\" (OK CANCEL YES NO RETRY ABORT IGNORE)"};
    } else if (verb == "command") {
        action.verb = Verb::Command;
        action.id = ReadId(reader);
        if (!reader.AtEnd()) {
            const std::string word = Lower(reader.Word("accel"));
            if (word != "accel") throw LineFailure{"expected accel after the command, found \"" + word + "\""};
            action.accelerator = true;
        }
    } else if (verb == "key") {
        action.verb = Verb::Key;
        const std::string name = reader.Word("the key");
        const auto key = ParseKeyName(name);
        if (!key) throw LineFailure{"unknown key \"" + name + "\""};
        action.key = *key;
    } else if (verb == "lclick" || verb == "rclick" || verb == "dblclick" || verb == "move") {
        action.verb = verb == "lclick"   ? Verb::LeftClick
                      : verb == "rclick" ? Verb::RightClick
                      : verb == "move"   ? Verb::Move
                                         : Verb::DoubleClick;
        action.at.x = reader.Number("x", -32768, 32767);
        action.at.y = reader.Number("y", -32768, 32767);
        if (action.verb == Verb::LeftClick && !reader.AtEnd()) {
            const std::string word = Lower(reader.Word("shift"));
            if (word != "shift") throw LineFailure{"expected shift after the position, found \"" + word + "\""};
            action.shift = true;
        }
    } else if (verb == "scroll") {
        action.verb = Verb::Scroll;
        const std::string word = Lower(reader.Word("the scroll request"));
        if (word == "lineup") action.scroll = ScrollRequest::LineUp;
        else if (word == "linedown") action.scroll = ScrollRequest::LineDown;
        else if (word == "pageup") action.scroll = ScrollRequest::PageUp;
        else if (word == "pagedown") action.scroll = ScrollRequest::PageDown;
        else if (word == "top") action.scroll = ScrollRequest::Top;
        else if (word == "bottom") action.scroll = ScrollRequest::Bottom;
        else if (word == "thumb") {
            action.scroll = ScrollRequest::ThumbPosition;
            action.thumb = reader.Number("the thumb position", -32768, 32767);
        } else {
            throw LineFailure{"unknown scroll request \"" + word + "\""};
        }
    } else if (verb == "minimize" || verb == "maximize" || verb == "restore" || verb == "close") {
        action.verb = verb == "minimize"   ? Verb::Minimize
                      : verb == "maximize" ? Verb::Maximize
                      : verb == "restore"  ? Verb::Restore
                                           : Verb::Close;
    } else if (verb == "insert") {
        action.verb = Verb::Insert;
        action.drive = ReadDrive(reader);
        action.text = reader.String("the medium's path");
    } else if (verb == "eject") {
        action.verb = Verb::Eject;
        action.drive = ReadDrive(reader);
    } else if (verb == "drop") {
        action.verb = Verb::Drop;
        action.at.x = reader.Number("x", -32768, 32767);
        action.at.y = reader.Number("y", -32768, 32767);
        do {
            action.paths.push_back(reader.String("a dropped file's path"));
        } while (!reader.AtEnd());
    } else {
        throw LineFailure{"unknown verb \"" + verb + "\""};
    }
    reader.End();
    return action;
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    if (text.size() > MaxScriptBytes) {
        result.error = "the script is longer than 4 MiB";
        return result;
    }
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        LineReader probe(line);
        if (!probe.AtEnd()) {
            try {
                ScriptAction action = ParseAction(line);
                action.line = lineNumber;
                std::size_t first = line.find_first_not_of(" \t");
                action.source = std::string(line.substr(first));
                result.actions.push_back(std::move(action));
            } catch (const LineFailure& failure) {
                result.errorLine = lineNumber;
                result.error = failure.message;
                return result;
            }
            if (result.actions.size() > MaxActions) {
                result.errorLine = lineNumber;
                result.error = "the script holds more than 100000 actions";
                return result;
            }
        }
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    result.ok = true;
    return result;
}

}  // namespace win::script
