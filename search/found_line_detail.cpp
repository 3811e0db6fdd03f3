#include "search/found_line_detail.h"

#include <cstdio>

#include "store/find_repository.h"

namespace search {
namespace {

// "»" in the program's character set (Latin-1).
constexpr const char* PlaceSeparator = " \xBB ";

template <class Record>
std::string NameOr(const std::optional<Record>& record) {
    return record ? record->name : std::string("?");
}

std::string WithThousands(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(std::size_t(at), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string DiskPlaceText(const store::VolRecord& disk) {
    using store::WhenNotFound;
    return NameOr(store::FindLibrary(disk.libraryId, WhenNotFound::Quiet)) + PlaceSeparator +
           NameOr(store::FindBox(disk.boxId, WhenNotFound::Quiet)) + PlaceSeparator +
           NameOr(store::FindBin(disk.binId, WhenNotFound::Quiet)) + PlaceSeparator + disk.name;
}

std::string FileDetailText(const store::FileRecord& file) {
    // The directory is kept as " :\PATH", a blank for the drive letter.
    const std::size_t root = file.directory.find('\\');
    const std::string directory = root == std::string::npos ? std::string("\\") : file.directory.substr(root);
    const unsigned date = file.dateTime >> 16;
    const unsigned time = file.dateTime & 0xFFFF;
    char stamp[32];
    // As the View Disk dialog's lines write it.
    std::snprintf(stamp, sizeof stamp, "%04u/%02u/%02u %02u:%02u:%02u", 1980 + (date >> 9), (date >> 5) & 0x0F,
                  date & 0x1F, time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2);
    return "Directory: " + directory + "\nSize: " + WithThousands(file.size) + " bytes\nDate: " + stamp;
}

std::string LineDetailText(const store::VolRecord* disk, const std::optional<store::FileRecord>& file) {
    std::string text = disk ? DiskPlaceText(*disk) : std::string();
    if (file) text += (text.empty() ? "" : "\n") + FileDetailText(*file);
    // A static takes "&" for a mnemonic mark; names show as typed.
    std::string shown;
    for (const char c : text) shown += c == '&' ? std::string("&&") : std::string(1, c);
    return shown;
}

}  // namespace search
