/*
 * Searches a folder, and on request the folders below it, for files with an image's extension, and
 * derives disk names and labels from file names. FindImages puts both the DOS name and the host
 * name through IsImageFileName, and a file must pass both times. LabelFromFileName builds on
 * DiskNameFromFileName, so a label starts from the same characters as a disk name and is then
 * narrowed to what a label may hold.
 */
#include "archive/image_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <set>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/host_name_spelling.h"

namespace archive {
namespace {

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// A root already ends in a backslash and gets no second one: "C:\" and "A.IMG" give "C:\A.IMG".
std::string Join(const std::string& folder, const std::string& name) {
    return folder.ends_with('\\') ? folder + name : folder + "\\" + name;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); }

}  // namespace

bool IsImageFileName(std::string_view name) {
    static constexpr std::array<std::string_view, 8> Extensions = {".IMG", ".IMA", ".VFD", ".FLP",
                                                                   ".DSK", ".IMD", ".TD0", ".CQM"};
    // Only the last dot counts: "GAMES.IMG.BAK" is tested as ".BAK" and refused.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string extension = UpperCase(name.substr(dot));
    return std::find(Extensions.begin(), Extensions.end(), extension) != Extensions.end();
}

std::vector<FoundImage> FindImages(const std::string& dosFolder, bool withSubfolders) {
    std::vector<FoundImage> images;
    std::deque<std::string> folders{dosFolder};
    // A link back to a folder above would show the same images again under
    // ever longer paths: each folder is searched once, by whatever path.
    std::set<std::pair<dev_t, ino_t>> searched;
    while (!folders.empty()) {
        const std::string folder = folders.front();
        folders.pop_front();
        struct stat status {};
        // A folder whose stat fails has no identity to compare, so it is searched all the same.
        if (::stat(dos::HostPathOf(folder).c_str(), &status) == 0 &&
            !searched.emplace(status.st_dev, status.st_ino).second)
            continue;
        std::vector<std::string> files;
        std::vector<std::string> subfolders;
        dos::FindState search;
        const std::uint8_t mask = dos::attribute::Directory | dos::attribute::Hidden | dos::attribute::System |
                                  dos::attribute::ReadOnly | dos::attribute::Archive;
        for (dos::DosError error = dos::FindFirst(Join(folder, "*.*"), mask, search); error == dos::error::None;
             error = dos::FindNext(search)) {
            const std::string& name = search.entry.name;
            // Passes over "." and "..", which would lead back to this folder or its parent, and
            // with them every other name that starts with a dot.
            if (name.empty() || name[0] == '.') continue;
            const std::string path = Join(folder, name);
            if (path.size() > dos::MaxPathLength) continue;
            if (search.entry.attributes & dos::attribute::Directory) {
                if (withSubfolders && path.size() <= dos::MaxDirectoryLength) subfolders.push_back(path);
            } else if (IsImageFileName(name)) {
                files.push_back(path);
            }
        }
        std::sort(files.begin(), files.end(), LessIgnoringCase);
        for (const std::string& path : files) {
            FoundImage image{path, dos::HostPathOf(path), {}};
            if (image.hostPath.empty()) continue;
            // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is
            // taken as the name.
            image.fileName = image.hostPath.substr(image.hostPath.rfind('/') + 1);
            // The host name decides: an alias of a name the DOS layer shortened may look like an image's.
            if (IsImageFileName(image.fileName)) images.push_back(std::move(image));
        }
        std::sort(subfolders.begin(), subfolders.end(), LessIgnoringCase);
        // Subfolders go in at the front, ahead of the folders still waiting, which makes the
        // search depth first: with B waiting, A's subfolder A\X is searched before B.
        folders.insert(folders.begin(), subfolders.begin(), subfolders.end());
    }
    return images;
}

std::string DiskNameFromFileName(std::string_view fileName, std::size_t maxLength) {
    const std::size_t dot = fileName.rfind('.');
    // A dot in first place starts no extension: ".imd" is kept whole instead of being cut to
    // nothing.
    const std::string_view hostName = dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    std::string name;
    // Each pass consumes one UTF-8 character and adds one byte to the name, so maxLength counts
    // characters of the result and not bytes of the host name: a two-byte "é" fills one place.
    for (std::size_t position = 0; position < hostName.size() && name.size() < maxLength;) {
        // One character: a lead byte and the continuation bytes after it.
        std::size_t end = position + 1;
        while (end < hostName.size() && (static_cast<unsigned char>(hostName[end]) & 0xC0) == 0x80) ++end;
        std::string spelled;
        name += dos::DosSpellingOf(hostName.substr(position, end - position), spelled) && spelled.size() == 1
                    ? spelled
                    : std::string("?");
        position = end;
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

std::string LabelFromFileName(std::string_view fileName) {
    constexpr std::size_t LabelLength = 11;
    constexpr std::string_view Refused = "*?/\\|.,;:+=<>[]\"";
    // The cut to eleven comes first, then the replacements: "Disk 1.2 (a).img" loses its
    // extension, is cut to "Disk 1.2 (a", and ends as "DISK 1_2 (A". Spaces at either end are
    // removed last, so leading ones still use up places.
    std::string label = dos::UpperCaseInCodePage(DiskNameFromFileName(fileName, LabelLength));
    for (char& c : label) {
        if (static_cast<unsigned char>(c) < 0x20 || Refused.find(c) != std::string_view::npos) c = '_';
    }
    while (!label.empty() && label.front() == ' ') label.erase(label.begin());
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label;
}

}  // namespace archive
