#include "search/found_disks.h"

#include <algorithm>

#include "disk/disk_node.h"
#include "store/record_codes.h"
#include "store/record_glance.h"

namespace search {

std::int32_t FoundDisks::Disk::Identifier() const { return store::glance::RepositoryIdentifier(bytes); }

store::VolRecord FoundDisks::Disk::Record() const {
    store::VolRecord record = store::VolRecord::Decode(bytes);
    record.position = position;
    return record;
}

FoundDisks::Disk* FoundDisks::Keep(store::ConstBytes bytes, std::int32_t position) {
    Disk& disk = disks_.Add();
    std::copy_n(bytes.begin(), disk.bytes.size(), disk.bytes.begin());
    disk.position = position;
    // A deleted record is only found while deleted records are kept, which
    // may no longer hold when its node is asked for: its node is made now.
    if (store::glance::DiskStatus(bytes) == store::RecordStatus::Deleted) NodeOf(disk);
    return &disk;
}

tree::RepositoryNode* FoundDisks::NodeOf(Disk& disk) {
    if (!disk.node) disk.node = disk::DiskNode::Load(disk.Record());
    return disk.node.get();
}

const FoundDisks::Disk* FoundDisks::LineDisk(const win::ListBox& list, int index) {
    const win::ItemData data = list.GetItemData(index);
    if (data == win::ListError || data == 0) return nullptr;
    return reinterpret_cast<const Disk*>(data);
}

tree::RepositoryNode* FoundDisks::LineNode(const win::ListBox& list, int index) {
    const Disk* disk = LineDisk(list, index);
    return disk ? NodeOf(*const_cast<Disk*>(disk)) : nullptr;
}

}  // namespace search
