#include "search/disk_lookup.h"

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "search/search_messages.h"
#include "store/data_files.h"
#include "store/record_glance.h"
#include "store/record_reading.h"
#include "store/vol_record.h"

namespace search {

DiskLookup::DiskLookup(FoundDisks& disks, const win::Window* owner) : found_(disks), owner_(owner) {}

void DiskLookup::ReadIndex() {
    indexed_ = true;
    store::ForEachRecordBytesFrom<store::VolRecord>(
        store::GetDataFile(store::DataFile::Volume), 0, [this](store::ConstBytes bytes, std::uint32_t position) {
            if (store::IsDiscardedStatus<store::VolRecord>(store::glance::DiskStatus(bytes))) return true;
            if (disks_.try_emplace(store::glance::RepositoryIdentifier(bytes), records_.size(), std::int32_t(position))
                    .second)
                records_.insert(records_.end(), bytes.begin(), bytes.end());
            return true;
        });
}

const FoundDisks::Disk* DiskLookup::Find(std::int32_t diskId) {
    if (previous_ && diskId == previousId_) return previous_;
    if (!indexed_) ReadIndex();
    const FoundDisks::Disk* disk = nullptr;
    if (auto known = kept_.find(diskId); known != kept_.end()) {
        disk = known->second;
    } else if (auto record = disks_.find(diskId); record != disks_.end()) {
        disk = found_.Keep(store::ConstBytes(records_).subspan(record->second.offset, store::VolRecord::Length),
                           record->second.position);
        kept_.emplace(diskId, disk);
    }
    if (!disk && reported_.insert(diskId).second) {
        win::MessageBox(owner_, win::LoadString(message::DiskNotFound), win::LoadString(message::CaptionError),
                        win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    }
    previousId_ = diskId;
    previous_ = disk;
    return disk;
}

}  // namespace search
