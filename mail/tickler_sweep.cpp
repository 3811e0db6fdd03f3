#include "mail/tickler_sweep.h"

#include "mail/mail_message_box.h"
#include "mail/mail_messages.h"
#include "mail/tickler_dialog.h"
#include "shared/today.h"
#include "store/data_files.h"
#include "store/record_reading.h"
#include "store/record_writing.h"
#include "store/vol_record.h"

namespace mail {
namespace {

// A Send or Receive cut short by a crash leaves a tickler whose disk is not
// out with it: the disk is at home, or out with another tickler. The disk
// record decides; one that cannot be read leaves the tickler alone.
bool LeftBehind(const store::TicklerRecord& tickler) {
    const std::optional<store::VolRecord> disk =
        store::ReadRecordAt<store::VolRecord>(store::GetDataFile(store::DataFile::Volume), tickler.diskPosition);
    return disk && (disk->status != store::RecordStatus::Mailed || disk->ticklerPosition != tickler.position);
}

}  // namespace

void ShowDueTicklers(win::Window* mainWindow) {
    if (store::OpenDataFile(store::DataFile::Tickler) == store::FileState::Closed) return;
    store::RecordFile& file = store::GetDataFile(store::DataFile::Tickler);
    store::RecordStream& stream = file.Stream();
    const store::DateRecord today{shared::Today().year, shared::Today().month, shared::Today().day};
    bool damageShown = false;
    auto damaged = [&] {
        if (damageShown) return;
        damageShown = true;
        ShowMailMessage(mainWindow, message::DamagedTickler, message::CaptionWarning, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
    };
    // The dialog may rewrite its record, which moves the stream: the sweep
    // keeps its own place, one record after the other.
    for (std::uint32_t position = 0; position < stream.Length(); position += store::TicklerRecord::Length) {
        if (stream.Length() - position < store::TicklerRecord::Length) {
            damaged();
            break;
        }
        stream.ClearError();
        stream.Seek(position);
        store::TicklerRecord tickler;
        if (store::ReadRecord(stream, tickler) != store::ReadResult::Record) {
            damaged();
            continue;
        }
        if (tickler.status == store::RecordStatus::Deleted) continue;
        if (LeftBehind(tickler)) {
            tickler.status = store::RecordStatus::Deleted;
            store::WriteRecord(file, tickler);
            continue;
        }
        if (tickler.tickleDate.Serial() > today.Serial()) continue;
        TicklerDlg dialog(mainWindow, tickler);
        dialog.Execute();
    }
    stream.ClearError();
    store::CloseDataFile(store::DataFile::Tickler);
}

}  // namespace mail
