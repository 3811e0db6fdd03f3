#pragma once
// A disk as the repository tree sees it: the leaf that its bins hold. The
// disk node (disk/disk_node.h, on the floor above) is its one kind; it
// installs how a bin makes a disk of a DWVOL.DAT record and how the file
// records under a deleted repository go (disk::InstallDiskNodes, at
// start-up). Until then a bin loads no disks and no file record is deleted.

#include <cstdint>
#include <functional>
#include <memory>

#include "store/vol_record.h"
#include "tree/repository_node.h"

namespace tree {

class DiskLeaf : public RepositoryNode {
public:
    virtual std::uint8_t SizeCode() const = 0;
    // The place of the disk's tickler in DWTICKLE.DAT (-1: none).
    virtual std::int32_t TicklerPosition() const = 0;
    // Lets the disk's file list go (its bin collapses).
    virtual void ReleaseFiles() = 0;
    // The disk is opened from the tree, not from a bin's view.
    virtual void ClearOpenedFrom() = 0;

    // The node of a record read from DWVOL.DAT, made by the installed kind;
    // nullptr for a deleted one unless KeepDeleted is set.
    static std::unique_ptr<DiskLeaf> Load(const store::VolRecord& record);

protected:
    DiskLeaf() : RepositoryNode(store::Level::Disk) {}
};

struct DiskLeafKind {
    std::function<std::unique_ptr<DiskLeaf>(const store::VolRecord& record)> load;
    // Marks deleted the file records of every disk under the repository
    // (or of the disk itself) and frees their places.
    std::function<void(store::Level ownerLevel, std::int32_t ownerId)> deleteFileRecords;
};

void InstallDiskLeafKind(DiskLeafKind kind);

void DeleteDiskFileRecords(store::Level ownerLevel, std::int32_t ownerId);

}  // namespace tree
