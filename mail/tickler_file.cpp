#include "mail/tickler_file.h"

#include "mail/mail_message_box.h"
#include "mail/mail_messages.h"
#include "store/data_files.h"
#include "store/record_places.h"
#include "store/record_writing.h"

namespace mail {
namespace {

store::RecordFile& TicklerFile() { return store::GetDataFile(store::DataFile::Tickler); }

bool Written(store::StreamError error, const win::Window* owner) {
    if (error == store::StreamError::None) return true;
    ShowMailMessage(owner, message::CannotWriteTickler, message::CaptionError, win::BoxButtons::Ok,
                    win::BoxIcon::Exclamation);
    return false;
}

}  // namespace

std::optional<store::TicklerRecord> CreateTickler(const store::DateRecord& mailingDate,
                                                  const store::DateRecord& tickleDate, const std::string& note,
                                                  std::int32_t diskPosition, std::int32_t correspondentPosition,
                                                  const win::Window* owner) {
    if (!TicklerFile().IsOpen()) return std::nullopt;
    const std::optional<store::RecordPlace> place = store::PlaceNewTickler();
    if (!place) return std::nullopt;
    store::TicklerRecord tickler;
    tickler.status = store::RecordStatus::Active;
    tickler.position = place->position;
    tickler.diskPosition = diskPosition;
    tickler.correspondentPosition = correspondentPosition;
    tickler.mailingDate = mailingDate;
    tickler.tickleDate = tickleDate;
    tickler.note = note.substr(0, store::TicklerRecord::NoteWidth - 1);
    if (!Written(store::WriteRecord(TicklerFile(), tickler), owner)) return std::nullopt;
    return tickler;
}

bool RewriteTickler(const store::TicklerRecord& tickler, const win::Window* owner) {
    const bool wasClosed = !TicklerFile().IsOpen();
    if (wasClosed && store::OpenDataFile(store::DataFile::Tickler) == store::FileState::Closed) return false;
    const bool written = Written(store::WriteRecord(TicklerFile(), tickler), owner);
    if (wasClosed) store::CloseDataFile(store::DataFile::Tickler);
    return written;
}

bool DeleteTickler(store::TicklerRecord& tickler, const win::Window* owner) {
    tickler.status = store::RecordStatus::Deleted;
    return RewriteTickler(tickler, owner);
}

}  // namespace mail
