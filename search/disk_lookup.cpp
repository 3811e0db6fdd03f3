#include "search/disk_lookup.h"

#include "disk/disk_node.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "search/search_messages.h"
#include "store/data_files.h"
#include "store/record_reading.h"
#include "store/vol_record.h"

namespace search {

DiskLookup::DiskLookup(ResultRecords& records, const win::Window* owner) : records_(records), owner_(owner) {}

void DiskLookup::ReadIndex() {
    indexed_ = true;
    store::ForEachWantedRecord<store::VolRecord>(
        store::GetDataFile(store::DataFile::Volume), [](store::ConstBytes) { return true; },
        [this](const store::VolRecord& disk) {
            disks_.try_emplace(disk.identifier, disk);
            return true;
        });
}

tree::RepositoryNode* DiskLookup::Find(std::int32_t diskId) {
    if (previous_ && diskId == previousId_) return previous_;
    if (!indexed_) ReadIndex();
    tree::RepositoryNode* node = nullptr;
    if (auto known = loaded_.find(diskId); known != loaded_.end()) {
        node = known->second;
    } else if (auto disk = disks_.find(diskId); disk != disks_.end()) {
        node = records_.Keep(disk::DiskNode::Load(disk->second));
        loaded_.emplace(diskId, node);
    }
    if (!node && reported_.insert(diskId).second) {
        win::MessageBox(owner_, win::LoadString(message::DiskNotFound), win::LoadString(message::CaptionError),
                        win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    }
    previousId_ = diskId;
    previous_ = node;
    return node;
}

}  // namespace search
