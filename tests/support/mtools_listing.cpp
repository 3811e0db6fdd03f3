#include "tests/support/mtools_listing.h"

#include <regex>
#include <sstream>

namespace dw::test {
namespace {

std::string Trim(const std::string& text)
{
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::string();
    std::size_t end = text.find_last_not_of(' ');
    return text.substr(start, end - start + 1);
}

std::uint64_t DigitsOf(const std::string& text)
{
    std::uint64_t value = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            value = value * 10 + std::uint64_t(c - '0');
    }
    return value;
}

}  // namespace

MtoolsListing ParseMdirListing(const std::string& text)
{
    static const std::regex entryLine(
        R"(^(.{8}) (.{3}) +(<DIR>|[0-9]+) +([0-9]{4})-([0-9]{2})-([0-9]{2}) +([0-9]{1,2}):([0-9]{2}).*$)");
    static const std::regex freeLine(R"(^ *([0-9 ]+) bytes free *$)");
    MtoolsListing listing;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_match(line, match, entryLine)) {
            MtoolsEntry entry;
            std::string base = Trim(match[1]);
            std::string extension = Trim(match[2]);
            entry.name = extension.empty() ? base : base + "." + extension;
            entry.isDirectory = match[3] == "<DIR>";
            entry.size = entry.isDirectory ? 0 : std::uint32_t(DigitsOf(match[3]));
            entry.year = std::stoi(match[4]);
            entry.month = std::stoi(match[5]);
            entry.day = std::stoi(match[6]);
            entry.hour = std::stoi(match[7]);
            entry.minute = std::stoi(match[8]);
            listing.entries.push_back(entry);
        } else if (std::regex_match(line, match, freeLine)) {
            listing.freeBytes = DigitsOf(match[1]);
        }
    }
    return listing;
}

std::map<std::string, std::uint8_t> ParseMattribListing(const std::string& text)
{
    std::map<std::string, std::uint8_t> attributes;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t path = line.find("::");
        if (path == std::string::npos)
            continue;
        std::uint8_t bits = 0;
        for (std::size_t i = 0; i < path; ++i) {
            switch (line[i]) {
            case 'R': bits |= 0x01; break;
            case 'H': bits |= 0x02; break;
            case 'S': bits |= 0x04; break;
            case 'A': bits |= 0x20; break;
            default: break;
            }
        }
        attributes[line.substr(path)] = bits;
    }
    return attributes;
}

std::optional<MtoolsGeometry> ParseMinfo(const std::string& text)
{
    std::map<std::string, std::uint32_t> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        if (value.empty())
            continue;
        if (value.rfind("0x", 0) == 0)
            values[key] = std::uint32_t(std::stoul(value.substr(2), nullptr, 16));
        else if (value[0] >= '0' && value[0] <= '9')
            values[key] = std::uint32_t(std::stoul(value));
    }
    auto take = [&](const char* key) { return values.count(key) ? values[key] : 0; };
    MtoolsGeometry g;
    g.bytesPerSector = take("sector size");
    g.sectorsPerCluster = take("cluster size");
    g.reservedSectors = take("reserved (boot) sectors");
    g.fatCount = take("fats");
    g.rootEntries = take("max available root directory slots");
    g.totalSectors = take("small size") ? take("small size") : take("big size");
    g.sectorsPerFat = take("sectors per fat");
    g.media = take("media descriptor byte");
    if (g.bytesPerSector == 0)
        return std::nullopt;
    return g;
}

}  // namespace dw::test
