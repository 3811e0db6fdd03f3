#include "tree/disk_leaf.h"

#include <utility>

namespace tree {
namespace {

DiskLeafKind& Installed() {
    static DiskLeafKind kind;
    return kind;
}

}  // namespace

std::unique_ptr<DiskLeaf> DiskLeaf::Load(const store::VolRecord& record) {
    return Installed().load ? Installed().load(record) : nullptr;
}

void InstallDiskLeafKind(DiskLeafKind kind) { Installed() = std::move(kind); }

void DeleteDiskFileRecords(store::Level ownerLevel, std::int32_t ownerId) {
    if (Installed().deleteFileRecords) Installed().deleteFileRecords(ownerLevel, ownerId);
}

}  // namespace tree
