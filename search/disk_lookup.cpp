#include "search/disk_lookup.h"

#include "disk/disk_node.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "search/search_messages.h"
#include "store/data_files.h"
#include "store/record_blocks.h"
#include "store/record_reading.h"
#include "store/vol_record.h"

namespace search {

DiskLookup::DiskLookup(ResultRecords& records, const win::Window* owner) : records_(records), owner_(owner) {}

void DiskLookup::ReadIndex() {
    indexed_ = true;
    store::ForEachRawRecord<store::VolRecord>(
        store::GetDataFile(store::DataFile::Volume), 0, [this](const store::RawRecord& raw) {
            if (store::glance::DiskStatus(raw.bytes) != store::RecordStatus::Deleted)
                positions_.try_emplace(store::glance::DiskIdentifier(raw.bytes), raw.position);
            return true;
        });
}

tree::RepositoryNode* DiskLookup::Find(std::int32_t diskId) {
    if (previous_ && diskId == previousId_) return previous_;
    if (!indexed_) ReadIndex();
    tree::RepositoryNode* node = nullptr;
    if (auto known = loaded_.find(diskId); known != loaded_.end()) {
        node = known->second;
    } else if (auto place = positions_.find(diskId); place != positions_.end()) {
        auto record = store::ReadRecordAt<store::VolRecord>(store::GetDataFile(store::DataFile::Volume),
                                                           place->second);
        if (record) node = records_.Keep(disk::DiskNode::Load(*record));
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
