#include "search/record_searches.h"

#include "disk/disk_node.h"
#include "search/disk_lookup.h"
#include "store/data_files.h"
#include "store/file_record.h"
#include "store/record_blocks.h"
#include "store/vol_record.h"

namespace search {

bool DiskRecordSearchDlg::ReadMatches() {
    bool found = false;
    store::ForEachRawRecord<store::VolRecord>(
        store::GetDataFile(store::DataFile::Volume), ResumePosition(), [&](const store::RawRecord& raw) {
            if (store::glance::DiskStatus(raw.bytes) == store::RecordStatus::Deleted || !Matches(raw.bytes))
                return true;
            tree::RepositoryNode* node = records_.Keep(disk::DiskNode::Load(store::DecodeRaw<store::VolRecord>(raw)));
            if (!node) return true;
            found = true;
            return AddMatch(LineText(static_cast<const disk::DiskNode&>(*node)), node, raw.End());
        });
    return found;
}

bool FileRecordSearchDlg::ReadMatches() {
    bool found = false;
    DiskLookup disks(records_, this);
    store::ForEachRawRecord<store::FileRecord>(
        store::GetDataFile(store::DataFile::Files), ResumePosition(), [&](const store::RawRecord& raw) {
            if (store::glance::FileStatus(raw.bytes) == store::RecordStatus::Deleted || !Matches(raw.bytes))
                return true;
            found = true;
            tree::RepositoryNode* disk = disks.Find(store::glance::FileDiskId(raw.bytes));
            return AddMatch(std::string(store::glance::FileName(raw.bytes)), disk, raw.End());
        });
    return found;
}

}  // namespace search
