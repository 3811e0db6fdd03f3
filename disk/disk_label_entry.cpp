#include "disk/disk_label_entry.h"

namespace disk {
namespace {

std::string Cut(std::string_view name) { return std::string(name.substr(0, DiskLabelEntry::MaxNameLength)); }

}  // namespace

std::unique_ptr<DiskLabelEntry> DiskLabelEntry::FromDisk(const DiskNode& disk, std::string_view libraryName,
                                                         std::string_view boxName, std::string_view binName) {
    store::VolRecord copy = disk.ToRecord();
    copy.level = std::uint8_t(store::Level::Disk);
    copy.drive.clear();
    copy.scanned = 0;
    std::unique_ptr<DiskLabelEntry> entry(new DiskLabelEntry);
    entry->TakeRecord(copy);
    entry->libraryName_ = Cut(libraryName);
    entry->boxName_ = Cut(boxName);
    entry->binName_ = Cut(binName);
    return entry;
}

std::unique_ptr<DiskLabelEntry> DiskLabelEntry::Load(const store::DiskLabelRecord& record) {
    std::unique_ptr<DiskLabelEntry> entry(new DiskLabelEntry);
    entry->TakeRecord(record.disk);
    entry->libraryName_ = Cut(record.libraryName);
    entry->boxName_ = Cut(record.boxName);
    entry->binName_ = Cut(record.binName);
    return entry;
}

store::DiskLabelRecord DiskLabelEntry::ToLabelRecord() const {
    store::DiskLabelRecord record;
    record.disk = ToRecord();
    record.libraryName = libraryName_;
    record.boxName = boxName_;
    record.binName = binName_;
    return record;
}

// An entry is never shown in the list and never dirty: releasing it writes nothing.
DiskLabelEntry::~DiskLabelEntry() = default;

}  // namespace disk
