#include "platform/win/qt/floppy_devices.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace win::qt {
namespace {

namespace fs = std::filesystem;

// A 2.88M floppy, the largest, in sectors of 512 bytes.
constexpr long long MaxFloppySectors = 5760;
// sysfs files read here are one short line; anything longer is not theirs.
constexpr std::size_t MaxAttributeLength = 256;

std::string ReadAttribute(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    if (line.size() > MaxAttributeLength) line.resize(MaxAttributeLength);
    std::erase_if(line, [](unsigned char c) { return std::isprint(c) == 0; });
    const auto first = line.find_first_not_of(' ');
    const auto last = line.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "fd0" is `prefix` "fd" and a number.
bool IsNumbered(const std::string& name, const std::string& prefix) {
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           IsDigits(std::string_view(name).substr(prefix.size()));
}

bool IsDiskName(const std::string& name) {
    // sda, sdb, ... sdaa: whole disks, not partitions.
    if (name.size() < 3 || name.compare(0, 2, "sd") != 0) return false;
    return std::all_of(name.begin() + 2, name.end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; });
}

std::vector<std::string> SortedNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Mount {
    std::string source;  // the device or partition, as the mounts table names it
    std::string target;  // "" when nowhere
};

// Where the device (or one of its partitions) is mounted.
Mount MountOf(const std::string& device, const std::string& mountsFile) {
    std::ifstream in(mountsFile);
    std::error_code error;
    const std::string base = fs::weakly_canonical(device, error).string();
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string source, target;
        if (!(fields >> source >> target) || source.empty() || source[0] != '/') continue;
        const std::string name = fs::weakly_canonical(source, error).string();
        if (source != device && name != base && !IsNumbered(name, base)) continue;
        // The mounts table writes a blank in a mount point as \040.
        for (std::size_t at; (at = target.find("\\040")) != std::string::npos;) target.replace(at, 4, " ");
        return {source, target};
    }
    return {};
}

DeviceCheck Refusal(std::string problem) { return DeviceCheck{false, std::move(problem), {}, {}}; }

std::string GroupName(gid_t group) {
    if (const struct group* entry = getgrgid(group)) return entry->gr_name;
    return std::to_string(group);
}

}  // namespace

std::vector<FloppyDevice> ListFloppyDevices(const DeviceFolders& folders) {
    std::vector<FloppyDevice> devices;
    for (const std::string& name : SortedNames(folders.dev)) {
        // fd0, fd1: the drives (/dev/fd itself is the folder of open files).
        if (!IsNumbered(name, "fd")) continue;
        std::error_code error;
        if (fs::is_directory(fs::path(folders.dev) / name, error)) continue;
        devices.push_back({folders.dev + "/" + name, "Floppy drive " + name.substr(2)});
    }
    const fs::path blocks = fs::path(folders.sys) / "block";
    for (const std::string& name : SortedNames(blocks)) {
        if (!IsDiskName(name)) continue;
        const fs::path block = blocks / name;
        if (ReadAttribute(block / "removable") != "1") continue;
        const std::string size = ReadAttribute(block / "size");
        if (size.size() > 18 || !IsDigits(size)) continue;
        const long long sectors = std::stoll(size);
        if (sectors <= 0 || sectors > MaxFloppySectors) continue;
        std::string model = ReadAttribute(block / "device" / "vendor");
        const std::string product = ReadAttribute(block / "device" / "model");
        if (!product.empty()) model += (model.empty() ? "" : " ") + product;
        devices.push_back({folders.dev + "/" + name, "USB floppy drive" + (model.empty() ? "" : " " + model)});
    }
    return devices;
}

DeviceCheck CheckFloppyDevice(const std::string& path, const DeviceFolders& folders) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return Refusal(path + " does not exist" + (errno == EACCES ? " or may not be looked at" : "") + ".");
    if (S_ISDIR(info.st_mode)) return Refusal(path + " is a folder, not a floppy drive.");
    if (!S_ISBLK(info.st_mode) && !S_ISREG(info.st_mode))
        return Refusal(path + " is not a floppy drive: it is neither a block device nor an image file.");
    const Mount mount = MountOf(path, folders.mounts);
    if (!mount.target.empty()) {
        return {false,
                path + " is mounted at " + mount.target +
                    " (the desktop mounts a floppy when it is inserted). Unmount it first: in the file "
                    "manager, or with\n    udisksctl unmount -b " +
                    mount.source,
                mount.source, mount.target};
    }
    // O_EXCL on a block device fails while the system uses it (mounted).
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (S_ISBLK(info.st_mode) ? O_EXCL : 0);
    const int descriptor = open(path.c_str(), flags);
    if (descriptor < 0) {
        const int reason = errno;
        if (reason == EACCES || reason == EPERM) {
            return Refusal("You may not read " + path + " (permission denied). It belongs to the group \"" +
                               GroupName(info.st_gid) + "\"; add yourself to it with\n    sudo usermod -aG " +
                               GroupName(info.st_gid) + " $USER\nand log in again.");
        }
        if (reason == EBUSY) return Refusal(path + " is in use by the system (mounted?). Unmount it first.");
        // No disk in the drive: the letter may hold the drive all the same;
        // the program asks for a disk when it reads it.
        if (reason != ENOMEDIUM && reason != ENXIO) return Refusal("Cannot open " + path + ": " + std::strerror(reason) + ".");
        return DeviceCheck{true, {}, {}, {}};
    }
    close(descriptor);
    return DeviceCheck{true, {}, {}, {}};
}

}  // namespace win::qt
