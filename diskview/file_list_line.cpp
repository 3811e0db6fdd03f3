#include "diskview/file_list_line.h"

#include <cstdio>

namespace diskview {
namespace {

constexpr std::uint8_t ReadOnlyBit = 0x01;
constexpr std::uint8_t HiddenBit = 0x02;
constexpr std::uint8_t SystemBit = 0x04;
constexpr std::uint8_t ArchiveBit = 0x20;

}  // namespace

std::string DirectoryLine(std::string_view storedPath) {
    std::string line(storedPath);
    line += "\t\t\t<DIR>";
    return line;
}

std::string FileLine(const store::FileRecord& record) {
    std::string line = "     ";
    line += record.name;
    line += '\t';
    // A DOS file size is never negative; the field is read as it was written.
    line += std::to_string(static_cast<std::uint32_t>(record.size));
    line += '\t';
    line += DateTimeText(record.dateTime);
    line += ' ';
    line += AttributeText(record.attributes);
    line += "   \t";
    line += record.comment;
    return line;
}

std::string DateTimeText(std::uint32_t dosDateTime) {
    const unsigned date = dosDateTime >> 16;
    const unsigned time = dosDateTime & 0xFFFFu;
    const unsigned year = 1980 + (date >> 9);
    const unsigned month = (date >> 5) & 0x0Fu;
    const unsigned day = date & 0x1Fu;
    const unsigned hour = time >> 11;
    const unsigned minute = (time >> 5) & 0x3Fu;
    const unsigned second = (time & 0x1Fu) * 2;
    char text[32];
    std::snprintf(text, sizeof text, "%04u/%02u/%02u %02u:%02u:%02u", year, month, day, hour, minute, second);
    return text;
}

std::string AttributeText(std::uint8_t attributes) {
    std::string text = "....";
    if (attributes & ReadOnlyBit) text[0] = 'R';
    if (attributes & HiddenBit) text[1] = 'H';
    if (attributes & SystemBit) text[2] = 'S';
    if (attributes & ArchiveBit) text[3] = 'A';
    return text;
}

std::string_view TextBeforeFirstTab(std::string_view line) {
    return line.substr(0, line.find('\t'));
}

std::string ReplaceAfterLastTab(std::string_view line, std::string_view text) {
    const std::size_t lastTab = line.rfind('\t');
    if (lastTab == std::string_view::npos) return std::string(line);
    std::string replaced(line.substr(0, lastTab + 1));
    replaced += text;
    return replaced;
}

}  // namespace diskview
