#include "search/record_searches.h"

#include "search/disk_lookup.h"
#include "search/lines_export.h"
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
    // Nothing is decoded: the line is made from the record's bytes.
    store::ForEachRecordBytesFrom<store::VolRecord>(
        store::GetDataFile(store::DataFile::Volume), ResumePosition(),
        [&](store::ConstBytes record, std::uint32_t position) {
            if (!Matches(record) || store::IsDiscardedStatus<store::VolRecord>(store::glance::DiskStatus(record)))
                return true;
            found = true;
            return AddMatch(LineText(record), disks_.Keep(record, std::int32_t(position)),
                            position + std::uint32_t(store::VolRecord::Length));
        });
    if (found && CanExportLines()) EnableItem(control::ExportButton, true);
    return found;
}

bool FileRecordSearchDlg::ReadMatches() {
    bool found = false;
    DiskLookup disks(disks_, this);
    store::ForEachWantedRecordFrom<store::FileRecord>(
        store::GetDataFile(store::DataFile::Files), ResumePosition(),
        [this](store::ConstBytes record) {
            return store::glance::FileStatus(record) != store::RecordStatus::Deleted && Matches(record);
        },
        [&](const store::FileRecord& record) {
            found = true;
            return AddMatch(record.name, disks.Find(record.diskId), End(record), record.position);
        });
    if (found && CanExportLines()) EnableItem(control::ExportButton, true);
    return found;
}

void FileRecordSearchDlg::ExportLines() {
    LinesToExport lines;
    lines.files = [this](store::ConstBytes record) { return Matches(record); };
    search::ExportLines(*this, std::move(lines));
    SetFocusItem(control::Found);
}

void DiskRecordSearchDlg::ExportLines() {
    LinesToExport lines;
    for (const auto& line : Found().Lines())
        if (const auto* disk = reinterpret_cast<const FoundDisks::Disk*>(line.data))
            lines.disks.push_back(disk->Identifier());
    search::ExportLines(*this, std::move(lines));
    SetFocusItem(control::Found);
}

}  // namespace search
