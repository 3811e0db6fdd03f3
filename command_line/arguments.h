#pragma once
// What the user asked for on the command line:
//   diskwright export --format csv|json|html [--place "Library/Box/Bin/Disk"] [--output FILE]
//   diskwright find [PATTERN] [--label TEXT] [--date|--after|--before DATE] [--format text|csv|json]
//                   [--output FILE]
//   diskwright --help | --version
// Options take their value as the next argument or after "=" ("--format=csv").
// A wrong argument is told on standard error (messages.h).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "search/date_value.h"

namespace command_line {

enum class Verb { Help, Version, Export, Find };
enum class Format { Text, Csv, Json, Html };

struct Request {
    Verb verb = Verb::Help;
    Format format = Format::Text;
    std::vector<std::string> place;  // names from the library down
    std::string output;              // "" for standard output
    std::optional<std::string> pattern;
    std::optional<std::string> label;
    std::optional<search::DateComparison> dateComparison;
    std::string dateText;  // MM/DD/YYYY, checked
};

// The request, or nothing after the reason was told.
std::optional<Request> ParseArguments(std::span<const std::string_view> arguments);

// "Library/Box/Bin/Disk" as names; "\/" stands for a "/" inside a name.
std::vector<std::string> SplitPlace(std::string_view place);

}  // namespace command_line
