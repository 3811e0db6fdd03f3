#include "disk/drive_space.h"

#include <algorithm>
#include <limits>

#include "platform/dos/dos.h"

namespace disk {
namespace {

std::int32_t Bytes(std::uint32_t clusters, std::uint32_t bytesPerCluster) {
    const std::uint64_t bytes = std::uint64_t(clusters) * bytesPerCluster;
    return std::int32_t(std::min<std::uint64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::optional<DriveSpace> ReadDriveSpace(char driveLetter) {
    if (driveLetter < 'A' || driveLetter > 'Z') return std::nullopt;
    dos::DiskSpace space;
    if (dos::GetDiskSpace(driveLetter - 'A' + 1, space) != dos::error::None) return std::nullopt;
    return DriveSpace{Bytes(space.totalClusters, space.BytesPerCluster()),
                      Bytes(space.freeClusters, space.BytesPerCluster())};
}

}  // namespace disk
