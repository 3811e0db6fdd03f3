#pragma once
// The DOS error codes the FAT driver answers with.

#include "platform/dos/dos_types.h"
#include "platform/fat/block_device.h"

namespace fat {

// A structure on the medium that cannot be right: a cluster number outside
// the volume, a chain that loops, a file larger than its chain, a name DOS
// never writes, a directory inside itself. The call that meets it fails.
inline constexpr dos::DosError DamagedStructure = dos::error::GeneralFailure;

// An open file or a directory search made on a medium that has since been
// changed or removed.
inline constexpr dos::DosError StaleHandle = dos::error::InvalidHandle;

// The DOS error for a failed sector read.
constexpr dos::DosError ReadError(DeviceStatus status)
{
    switch (status) {
    case DeviceStatus::Ok: return dos::error::None;
    case DeviceStatus::WriteProtected: return dos::error::WriteProtected;
    case DeviceStatus::NotReady: return dos::error::DriveNotReady;
    case DeviceStatus::BadParameter: return dos::error::SectorNotFound;
    case DeviceStatus::Error: break;
    }
    return dos::error::ReadFault;
}

// The DOS error for a failed sector write.
constexpr dos::DosError WriteError(DeviceStatus status)
{
    return status == DeviceStatus::Error ? dos::error::WriteFault : ReadError(status);
}

}  // namespace fat
