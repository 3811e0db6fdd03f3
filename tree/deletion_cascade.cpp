#include "tree/deletion_cascade.h"

#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/data_files.h"
#include "store/record_reading.h"
#include "store/record_writing.h"
#include "store/tickler_record.h"
#include "store/vol_record.h"
#include "tree/disk_leaf.h"
#include "tree/message_boxes.h"
#include "tree/record_pass.h"
#include "tree/repository_node.h"
#include "tree/tree_messages.h"

namespace tree {
namespace {

std::int32_t DiskOwnerId(const store::VolRecord& disk, store::Level level) {
    switch (level) {
    case store::Level::Library: return disk.libraryId;
    case store::Level::Box: return disk.boxId;
    case store::Level::Bin: return disk.binId;
    default: return NoIdentifier;
    }
}

bool AskDeleteMailed() {
    return ShowMainBox({message::DeleteMailedQuestion, message::CaptionWarning, win::BoxIcon::Question,
                        win::BoxButtons::YesNo}) == win::ButtonChoice::Yes;
}

// A mailing without a tickler has position -1: nothing is found there. A
// tickler deleted in its reminder leaves the disk mailed with the old
// position, which a later mailing may have taken: only an active tickler
// that names this disk is the disk's own.
void DeleteTickler(std::int32_t position, std::int32_t diskPosition) {
    store::RecordFile& file = store::GetDataFile(store::DataFile::Tickler);
    std::optional<store::TicklerRecord> tickler = store::ReadRecordAt<store::TicklerRecord>(file, position);
    if (!tickler || tickler->status != store::RecordStatus::Active || tickler->diskPosition != diskPosition) return;
    tickler->status = store::RecordStatus::Deleted;
    store::WriteRecord(file, *tickler);
}

template <class Record, class Belongs>
void MarkDeleted(store::DataFile file, Belongs belongs) {
    detail::ChangeRecordsWhere<Record>(file, belongs,
                                       [](Record& record) { record.status = store::RecordStatus::Deleted; });
}

}  // namespace

bool ConfirmMailedDeletion(const RepositoryNode& node) {
    if (node.Level() == store::Level::Disk) {
        if (node.Status() != store::RecordStatus::Mailed) return true;
        if (!AskDeleteMailed()) return false;
        store::OpenDataFile(store::DataFile::Tickler);
        const auto& disk = static_cast<const DiskLeaf&>(node);
        DeleteTickler(disk.TicklerPosition(), disk.Position());
        store::CloseDataFile(store::DataFile::Tickler);
        return true;
    }

    store::OpenDataFile(store::DataFile::Tickler);
    bool asked = false;
    bool refused = false;
    store::ForEachRecord<store::VolRecord>(
        store::GetDataFile(store::DataFile::Volume), [&](const store::VolRecord& disk) {
            if (disk.status != store::RecordStatus::Mailed || DiskOwnerId(disk, node.Level()) != node.Identifier())
                return true;
            if (!asked) {
                asked = true;
                if (!AskDeleteMailed()) {
                    refused = true;
                    return false;
                }
            }
            DeleteTickler(disk.ticklerPosition, disk.position);
            return true;
        });
    store::CloseDataFile(store::DataFile::Tickler);
    return !refused;
}

void DeleteDescendantRecords(store::Level level, std::int32_t identifier) {
    DeleteDiskFileRecords(level, identifier);
    if (level == store::Level::Disk) return;

    MarkDeleted<store::VolRecord>(store::DataFile::Volume, [level, identifier](const store::VolRecord& disk) {
        return DiskOwnerId(disk, level) == identifier;
    });
    if (level == store::Level::Bin) return;

    MarkDeleted<store::BinRecord>(store::DataFile::Bin, [level, identifier](const store::BinRecord& bin) {
        return (level == store::Level::Library ? bin.libraryId : bin.boxId) == identifier;
    });
    if (level == store::Level::Box) return;

    MarkDeleted<store::BoxRecord>(store::DataFile::Box,
                                  [identifier](const store::BoxRecord& box) { return box.libraryId == identifier; });
}

}  // namespace tree
