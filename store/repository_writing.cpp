#include "store/repository_writing.h"

#include "store/home_file.h"
#include "store/record_writing.h"
#include "store/reporter.h"
#include "store/store_messages.h"

namespace store {

namespace {

template <class Record>
bool WriteAndReport(const Record& record, int failureMessage) {
    RecordFile& file = HomeFileOf<Record>();
    if (WriteRecord(file, record) == StreamError::None) return true;
    StoreMessage box;
    box.textId = failureMessage;
    box.appendedText = " " + record.name + ".";
    box.captionId = message::CaptionError;
    box.icon = MessageIcon::Exclamation;
    CurrentReporter().ShowMessage(box);
    return false;
}

template <class Record>
bool DeleteAndReport(Record& record) {
    record.status = RecordStatus::Deleted;
    return WriteRepositoryRecord(record);
}

}  // namespace

bool WriteRepositoryRecord(const LibRecord& record) { return WriteAndReport(record, message::CannotUpdateLibrary); }
bool WriteRepositoryRecord(const BoxRecord& record) { return WriteAndReport(record, message::CannotUpdateBox); }
bool WriteRepositoryRecord(const BinRecord& record) { return WriteAndReport(record, message::CannotUpdateBin); }
bool WriteRepositoryRecord(const VolRecord& record) { return WriteAndReport(record, message::CannotUpdateDisk); }

bool DeleteRepositoryRecord(LibRecord& record) { return DeleteAndReport(record); }
bool DeleteRepositoryRecord(BoxRecord& record) { return DeleteAndReport(record); }
bool DeleteRepositoryRecord(BinRecord& record) { return DeleteAndReport(record); }
bool DeleteRepositoryRecord(VolRecord& record) { return DeleteAndReport(record); }

}  // namespace store
