/*
 * Turns the words after the program name into a Request in one pass from left to right. The verb
 * comes first and decides which options are accepted; each option then takes its value from the
 * same word after "=" or from the next word. The first wrong word is told on standard error and
 * ends the parse with nothing. Places are split into names and dates rewritten on the way, so
 * later code works on the finished parts.
 */
#include "command_line/arguments.h"

#include "command_line/messages.h"
#include "store/typed_date.h"

namespace command_line {
namespace {

constexpr std::size_t PlaceLevels = 4;

// The verb limits the choice: html is for export and text for find, so "find --format=html" gives
// nothing here and the caller names the formats that verb has. The match is exact, so "CSV" is
// refused.
std::optional<Format> FormatNamed(std::string_view name, Verb verb) {
    if (name == "csv") return Format::Csv;
    if (name == "json") return Format::Json;
    if (name == "html" && verb == Verb::Export) return Format::Html;
    if (name == "text" && verb == Verb::Find) return Format::Text;
    return std::nullopt;
}

// "YYYY-MM-DD" as the MM/DD/YYYY the date checks read; other texts as given.
std::string AsTypedDate(std::string_view date) {
    // Only the length and the two dashes are tested. "2024-03-09" becomes "03/09/2024", and
    // "abcd-ef-gh" becomes "ef/gh/abcd", left for TypedDateFault to judge.
    if (date.size() == 10 && date[4] == '-' && date[7] == '-')
        return std::string(date.substr(5, 2)) + "/" + std::string(date.substr(8, 2)) + "/" +
               std::string(date.substr(0, 4));
    return std::string(date);
}

// Parse and Value both advance next_, so a value taken from the following word is not read again
// as an option. The words are views, so the caller's text must outlive the parser.
class Parser {
public:
    explicit Parser(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    std::optional<Request> Parse() {
        Request request;
        const std::string_view verb = arguments_.empty() ? "--help" : arguments_[0];
        if (verb == "--help" || verb == "-h" || verb == "help") {
            request.verb = Verb::Help;
            return request;
        }
        if (verb == "--version") {
            request.verb = Verb::Version;
            return request;
        }
        if (verb == "export") {
            request.verb = Verb::Export;
        } else if (verb == "find") {
            request.verb = Verb::Find;
        } else {
            return Fail(text::UnknownArgument, {verb});
        }
        // Request::format starts as Text and so cannot show whether --format was given; this flag
        // can, for the repeat test and for export, which has no default format.
        bool formatGiven = false;
        // The loop has no step of its own: next_ moves when a word is taken, here, in Value or
        // after "--".
        for (next_ = 1; next_ < arguments_.size();) {
            const std::string_view argument = arguments_[next_++];
            std::string_view name = argument;
            std::optional<std::string_view> inlineValue;
            if (argument.starts_with("--")) {
                // The first "=" splits, so "--label=a=b" gives the name "--label" and the value
                // "a=b". A pattern such as "a=b" does not begin with "--" and stays whole.
                if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
                    name = argument.substr(0, equals);
                    inlineValue = argument.substr(equals + 1);
                }
            }
            // Help wins over whatever was gathered so far, but a wrong word before it has already
            // ended the parse.
            if (name == "--help" || name == "-h") {
                request.verb = Verb::Help;
                return request;
            }
            if (name == "--format") {
                const auto value = Value(name, inlineValue);
                if (!value) return std::nullopt;
                if (formatGiven) return Fail(text::GivenTwice, {name});
                formatGiven = true;
                const std::optional<Format> format = FormatNamed(*value, request.verb);
                if (!format)
                    return Fail(text::UnknownFormat,
                                {*value, request.verb == Verb::Export ? "csv, json and html" : "text, csv and json"});
                request.format = *format;
            } else if (name == "--place" && request.verb == Verb::Export) {
                const auto value = Value(name, inlineValue);
                if (!value) return std::nullopt;
                request.place = SplitPlace(*value);
                if (request.place.size() > PlaceLevels) return Fail(text::PlaceTooDeep, {});
            } else if (name == "--output") {
                const auto value = Value(name, inlineValue);
                if (!value) return std::nullopt;
                // An empty name would quietly mean standard output.
                if (value->empty()) return Fail(text::NeedsValue, {name});
                request.output = std::string(*value);
            } else if (name == "--label" && request.verb == Verb::Find) {
                const auto value = Value(name, inlineValue);
                if (!value) return std::nullopt;
                // Tests presence, not content: "--label=" already counts as given.
                if (request.label) return Fail(text::GivenTwice, {name});
                request.label = std::string(*value);
            } else if ((name == "--date" || name == "--after" || name == "--before") && request.verb == Verb::Find) {
                const auto value = Value(name, inlineValue);
                if (!value) return std::nullopt;
                // The three date options share one slot, so "--after" with "--before" is refused
                // just like the same option twice.
                if (request.dateComparison) return Fail(text::OneDateOnly, {});
                request.dateComparison = name == "--date"    ? search::DateComparison::SameDate
                                         : name == "--after" ? search::DateComparison::After
                                                             : search::DateComparison::Before;
                request.dateText = AsTypedDate(*value);
                // A fault's number is also the string id of its message, so each DateFault value
                // other than None needs a text under that number.
                if (const store::DateFault fault = store::TypedDateFault(request.dateText);
                    fault != store::DateFault::None)
                    return Fail(win::StringId(fault), {});
            } else if (request.verb == Verb::Find && !request.pattern &&
                       (!argument.starts_with("-") || argument == "-")) {
                // The first word without a leading "-", or a lone "-", is the pattern. A second
                // one fails the test for an unset pattern and ends as an unknown argument.
                request.pattern = std::string(argument);
            } else if (argument == "--" && request.verb == Verb::Find && !request.pattern &&
                       next_ < arguments_.size()) {
                // The word after "--" is taken whatever it begins with, so "find -- --label"
                // searches for "--label". Words after it are read as options again.
                request.pattern = std::string(arguments_[next_++]);
            } else {
                return Fail(text::UnknownArgument, {argument});
            }
        }
        // What is missing can be judged only now, since the options may come in any order.
        if (request.verb == Verb::Export && !formatGiven) return Fail(text::ExportNeedsFormat, {});
        if (request.verb == Verb::Find && !request.pattern && !request.label && !request.dateComparison)
            return Fail(text::FindNeedsCriterion, {});
        return request;
    }

private:
    // An inline value counts even when empty. Otherwise the next word is consumed as it stands,
    // even one beginning with "--".
    std::optional<std::string_view> Value(std::string_view name, std::optional<std::string_view> inlineValue) {
        if (inlineValue) return inlineValue;
        if (next_ < arguments_.size()) return arguments_[next_++];
        Fail(text::NeedsValue, {name});
        return std::nullopt;
    }

    // Returning nullopt_t lets Parse tell the reason and give up in a single return statement.
    std::nullopt_t Fail(win::StringId id, std::initializer_list<std::string_view> fills) {
        Complain(id, fills);
        return std::nullopt;
    }

    std::span<const std::string_view> arguments_;
    std::size_t next_ = 1;
};

}  // namespace

std::optional<Request> ParseArguments(std::span<const std::string_view> arguments) {
    return Parser(arguments).Parse();
}

// Only a backslash directly before "/" is an escape; elsewhere it is an ordinary character.
// "A\/B/C" gives "A/B" and "C".
std::vector<std::string> SplitPlace(std::string_view place) {
    std::vector<std::string> names;
    // Without this, the push after the loop would turn an empty place into one empty name.
    if (place.empty()) return names;
    std::string name;
    for (std::size_t at = 0; at < place.size(); ++at) {
        if (place[at] == '\\' && at + 1 < place.size() && place[at + 1] == '/') {
            name.push_back('/');
            ++at;
        } else if (place[at] == '/') {
            names.push_back(std::move(name));
            // A moved-from string has unspecified content, so it is emptied before the next name
            // is gathered.
            name.clear();
        } else {
            name.push_back(place[at]);
        }
    }
    // The last name has no "/" after it to push it. "A/" therefore gives "A" and an empty name.
    names.push_back(std::move(name));
    return names;
}

}  // namespace command_line
