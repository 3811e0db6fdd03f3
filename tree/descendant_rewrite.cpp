#include "tree/descendant_rewrite.h"

#include "store/bin_record.h"
#include "store/file_record.h"
#include "store/vol_record.h"
#include "tree/record_pass.h"
#include "tree/repository_node.h"

namespace tree {

void RewriteDescendantRecords(const RepositoryNode& moved) {
    const std::int32_t id = moved.Identifier();
    const std::int32_t libraryId = moved.OwnerId(store::Level::Library);
    const std::int32_t boxId = moved.OwnerId(store::Level::Box);
    const std::int32_t binId = moved.OwnerId(store::Level::Bin);

    switch (moved.Level()) {
    case store::Level::Box:
        detail::ChangeRecordsWhere<store::BinRecord>(
            store::DataFile::Bin, [id](const store::BinRecord& bin) { return bin.boxId == id; },
            [libraryId](store::BinRecord& bin) { bin.libraryId = libraryId; });
        detail::ChangeRecordsWhere<store::VolRecord>(
            store::DataFile::Volume, [id](const store::VolRecord& disk) { return disk.boxId == id; },
            [libraryId](store::VolRecord& disk) { disk.libraryId = libraryId; });
        detail::ChangeRecordsWhere<store::FileRecord>(
            store::DataFile::Files, [id](const store::FileRecord& file) { return file.boxId == id; },
            [libraryId](store::FileRecord& file) { file.libraryId = libraryId; });
        break;
    case store::Level::Bin:
        detail::ChangeRecordsWhere<store::VolRecord>(
            store::DataFile::Volume, [id](const store::VolRecord& disk) { return disk.binId == id; },
            [libraryId, boxId](store::VolRecord& disk) {
                disk.libraryId = libraryId;
                disk.boxId = boxId;
            });
        detail::ChangeRecordsWhere<store::FileRecord>(
            store::DataFile::Files, [id](const store::FileRecord& file) { return file.binId == id; },
            [libraryId, boxId](store::FileRecord& file) {
                file.libraryId = libraryId;
                file.boxId = boxId;
            });
        break;
    case store::Level::Disk:
        detail::ChangeRecordsWhere<store::FileRecord>(
            store::DataFile::Files, [id](const store::FileRecord& file) { return file.diskId == id; },
            [libraryId, boxId, binId](store::FileRecord& file) {
                file.libraryId = libraryId;
                file.boxId = boxId;
                file.binId = binId;
            });
        break;
    default: break;
    }
}

}  // namespace tree
