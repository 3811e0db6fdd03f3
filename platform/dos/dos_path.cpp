#include "platform/dos/dos_path.h"

#include <cstring>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/short_name.h"

namespace dos {

std::string DosPath::LastComponent() const
{
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DosPath::Parent() const
{
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos || slash == 0)
        return "\\";
    return path.substr(0, slash);
}

DosError SplitDrive(std::string_view input, char currentDrive, char& drive, std::string_view& rest)
{
    if (input.size() >= 2 && input[1] == ':') {
        const char letter = ToUpperAscii(input[0]);
        if (letter < 'A' || letter > 'Z')
            return error::InvalidDrive;
        drive = letter;
        rest = input.substr(2);
        return error::None;
    }
    drive = currentDrive;
    rest = input;
    return error::None;
}

namespace {

bool IsForbiddenInName(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || (c != '\0' && std::strchr("\"*+,:;<=>?[]|", c) != nullptr);
}

std::string_view TrimTrailingBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Checks and shortens one component as DOS does; `wildcards` allows "*" and "?".
DosError NormaliseComponent(std::string_view component, bool wildcards, bool last, std::string& out)
{
    const std::size_t dot = component.find('.');
    std::string_view name = component.substr(0, dot);
    std::string_view extension;
    if (dot != std::string_view::npos) {
        extension = component.substr(dot + 1);
        if (extension.find('.') != std::string_view::npos)
            return error::PathNotFound;
    }
    name = TrimTrailingBlanks(name);
    extension = TrimTrailingBlanks(extension);
    if (name.empty())
        return error::PathNotFound;
    for (std::string_view part : {name, extension}) {
        for (char c : part) {
            if ((c == '*' || c == '?') && wildcards)
                continue;
            if (c == '*' || c == '?')
                return last ? error::FileNotFound : error::PathNotFound;
            if (IsForbiddenInName(c))
                return error::PathNotFound;
        }
    }
    out.assign(name.substr(0, ShortNameLength));
    if (!extension.empty()) {
        out.push_back('.');
        out.append(extension.substr(0, ShortExtensionLength));
    }
    return error::None;
}

}  // namespace

DosError NormalisePathOnDrive(std::string_view pathAfterDrive, char drive, std::string_view currentDirectory,
                              PathKind kind, DosPath& result)
{
    std::string text;
    if (pathAfterDrive.empty() || (pathAfterDrive[0] != '\\' && pathAfterDrive[0] != '/')) {
        text.assign(currentDirectory);
        text.push_back('\\');
    }
    text.append(pathAfterDrive);
    for (char& c : text) {
        if (c == '/')
            c = '\\';
        c = ToUpperAscii(c);
    }

    std::vector<std::string_view> raw;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\\', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            raw.push_back(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }

    std::vector<std::string> components;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::string_view component = raw[i];
        const bool last = i + 1 == raw.size();
        if (component == ".")
            continue;
        if (component == "..") {
            if (components.empty())
                return error::PathNotFound;
            components.pop_back();
            continue;
        }
        std::string normalised;
        if (DosError error = NormaliseComponent(component, last && kind == PathKind::Pattern, last, normalised))
            return error;
        components.push_back(std::move(normalised));
    }

    result.drive = drive;
    result.path.clear();
    for (const std::string& component : components) {
        result.path.push_back('\\');
        result.path.append(component);
    }
    if (result.path.empty())
        result.path = "\\";
    if (result.path.size() + 2 > MaxPathLength)
        return error::PathNotFound;
    return error::None;
}

}  // namespace dos
