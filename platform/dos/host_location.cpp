#include "platform/dos/host_location.h"

#include <climits>
#include <cstdlib>
#include <vector>
#include <algorithm>

#include "platform/dos/drive_table.h"
#include "platform/dos/host_drive.h"
#include "platform/dos/host_path_resolver.h"

namespace dos {

namespace {

std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer) == nullptr)
        return std::string();
    return buffer;
}

bool Holds(const std::string& directory, const std::string& path)
{
    if (directory == "/")
        return true;
    return path == directory ||
           (path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
            path[directory.size()] == '/');
}

}  // namespace

bool FindDosPathOfHostPath(const std::string& hostPath, std::size_t maximumLength, DosPath& result)
{
    const std::string target = ShownHostPath(hostPath);
    if (target.empty())
        return false;
    DriveTable& table = DriveTable::Instance();
    struct Candidate {
        char letter;
        std::string root;
    };
    std::vector<Candidate> candidates;
    for (char letter : table.FixedDrives()) {
        const std::string root = RealPath(table.HostDirectory(letter));
        if (!root.empty() && Holds(root, target))
            candidates.push_back({letter, root});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.root.size() > b.root.size(); });
    for (const Candidate& candidate : candidates) {
        auto* drive = dynamic_cast<HostDrive*>(table.Backend(candidate.letter));
        std::string drivePath;
        if (drive == nullptr || !drive->DrivePathOfHostPath(target, drivePath))
            continue;
        if (drivePath.size() + 2 > maximumLength)
            continue;
        result.drive = candidate.letter;
        result.path = drivePath;
        return true;
    }
    return false;
}

}  // namespace dos
