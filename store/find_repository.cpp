#include "store/find_repository.h"

#include "store/home_file.h"
#include "store/record_reading.h"
#include "store/reporter.h"
#include "store/store_messages.h"

namespace store {

namespace {

template <class Record>
std::optional<Record> Find(std::int32_t identifier, WhenNotFound whenNotFound, int notFoundMessage) {
    std::optional<Record> found;
    if (OpenDataFile(HomeFile<Record>::file) != FileState::Closed) {
        ForEachRecord<Record>(HomeFileOf<Record>(), [&found, identifier](Record& record) {
            if (record.identifier != identifier || record.status == RecordStatus::Deleted) return true;
            found = std::move(record);
            return false;
        });
    }
    if (!found && whenNotFound == WhenNotFound::Report) {
        StoreMessage box;
        box.textId = notFoundMessage;
        box.captionId = message::CaptionError;
        box.icon = MessageIcon::Exclamation;
        CurrentReporter().ShowMessage(box);
    }
    return found;
}

}  // namespace

std::optional<LibRecord> FindLibrary(std::int32_t identifier, WhenNotFound whenNotFound) {
    return Find<LibRecord>(identifier, whenNotFound, message::LibraryNotFound);
}

std::optional<BoxRecord> FindBox(std::int32_t identifier, WhenNotFound whenNotFound) {
    return Find<BoxRecord>(identifier, whenNotFound, message::BoxNotFound);
}

std::optional<BinRecord> FindBin(std::int32_t identifier, WhenNotFound whenNotFound) {
    return Find<BinRecord>(identifier, whenNotFound, message::BinNotFound);
}

std::optional<VolRecord> FindDisk(std::int32_t identifier, WhenNotFound whenNotFound) {
    return Find<VolRecord>(identifier, whenNotFound, message::DiskNotFound);
}

}  // namespace store
