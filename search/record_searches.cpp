#include "search/record_searches.h"

#include "disk/disk_node.h"
#include "search/disk_lookup.h"
#include "store/data_files.h"
#include "store/file_record.h"
#include "store/record_glance.h"
#include "store/record_reading.h"
#include "store/vol_record.h"

namespace search {
namespace {

// Where the record after it begins: a search stopped at it reads on there.
template <class Record>
std::uint32_t End(const Record& record) {
    return std::uint32_t(record.position) + std::uint32_t(Record::Length);
}

}  // namespace

bool DiskRecordSearchDlg::ReadMatches() {
    bool found = false;
    store::ForEachWantedRecordFrom<store::VolRecord>(
        store::GetDataFile(store::DataFile::Volume), ResumePosition(),
        [this](store::ConstBytes record) { return Matches(record); },
        [&](const store::VolRecord& record) {
            tree::RepositoryNode* node = records_.Keep(disk::DiskNode::Load(record));
            if (!node) return true;
            found = true;
            return AddMatch(LineText(static_cast<const disk::DiskNode&>(*node)), node, End(record));
        });
    return found;
}

bool FileRecordSearchDlg::ReadMatches() {
    bool found = false;
    DiskLookup disks(records_, this);
    store::ForEachWantedRecordFrom<store::FileRecord>(
        store::GetDataFile(store::DataFile::Files), ResumePosition(),
        [this](store::ConstBytes record) {
            return store::glance::FileStatus(record) != store::RecordStatus::Deleted && Matches(record);
        },
        [&](const store::FileRecord& record) {
            found = true;
            return AddMatch(record.name, disks.Find(record.diskId), End(record));
        });
    return found;
}

}  // namespace search
