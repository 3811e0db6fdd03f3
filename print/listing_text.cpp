#include "print/listing_text.h"

#include <cstdio>

#include "disk/disk_node.h"
#include "platform/dos/dos_types.h"

namespace print {

std::string RightAligned(std::string_view text, std::size_t width) {
    std::string line;
    if (text.size() < width) line.assign(width - text.size(), ' ');
    line += text;
    return line;
}

std::string RightAligned(std::int64_t number, std::size_t width) {
    return RightAligned(std::to_string(number), width);
}

std::vector<std::string> DiskBlock(const disk::DiskNode& disk, DiskBlockVariant variant,
                                   const std::optional<store::CorRecord>& mailedTo) {
    std::vector<std::string> lines;
    lines.push_back("Vol: " + disk.Name() + " Label:" + disk.Label());
    lines.push_back("      " + disk.Comment());
    lines.push_back("      Capacity:" + RightAligned(disk.Capacity(), 10) + "  Free Space:" +
                    RightAligned(disk.FreeSpace(), 10));
    if (mailedTo) {
        const char* indent = variant == DiskBlockVariant::Alone ? "      " : "     ";
        lines.push_back(std::string(indent) + "Mailed To: " + mailedTo->firstName + " " + mailedTo->middleName + " " +
                        mailedTo->lastName);
    }
    return lines;
}

std::string RepositoryHeader(const tree::RepositoryNode& node) {
    const char* word = "Lib: ";
    if (node.Level() == store::Level::Box) word = "Box: ";
    if (node.Level() == store::Level::Bin) word = "Bin: ";
    return word + node.Name() + ", " + node.Comment();
}

std::vector<std::string> CorrespondentAddress(const store::CorRecord& c) {
    std::vector<std::string> lines;
    lines.push_back((c.salutation.empty() ? "" : c.salutation + " ") + c.firstName + " " + c.middleName + " " +
                    c.lastName);
    if (!c.title.empty()) lines.push_back(c.title);
    if (!c.company.empty()) lines.push_back(c.company);
    if (!c.address.empty()) lines.push_back(c.address + " " + c.street + " " + c.unit);
    if (!c.city.empty()) lines.push_back(c.city + " " + c.state + " " + c.zip);
    if (!c.country.empty()) lines.push_back(c.country);
    if (!c.telephone.empty()) lines.push_back(c.areaCode + " " + c.telephone);
    lines.push_back(BlankLine);
    return lines;
}

std::string FileDateTime(std::uint32_t dateTime) {
    const unsigned date = dateTime >> 16;
    const unsigned time = dateTime & 0xFFFFu;
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04u %02u:%02u:%02u", (date >> 5) & 0x0Fu, date & 0x1Fu,
                  1980u + (date >> 9), time >> 11, (time >> 5) & 0x3Fu, (time & 0x1Fu) * 2u);
    return text;
}

std::string FileAttributes(std::uint8_t attributes) {
    std::string text = "....";
    if (attributes & dos::attribute::ReadOnly) text[0] = 'R';
    if (attributes & dos::attribute::Hidden) text[1] = 'H';
    if (attributes & dos::attribute::System) text[2] = 'S';
    if (attributes & dos::attribute::Archive) text[3] = 'A';
    return text;
}

std::string FileLine(const store::FileRecord& file) {
    return "     " + RightAligned(file.name, 13) + RightAligned(file.size, 11) +
           RightAligned(FileDateTime(file.dateTime), 20) + RightAligned(FileAttributes(file.attributes), 8) + "    " +
           file.comment;
}

}  // namespace print
