#include "mail/tickler_sweep.h"

#include "mail/mail_message_box.h"
#include "mail/mail_messages.h"
#include "mail/tickler_dialog.h"
#include "shared/today.h"
#include "store/data_files.h"
#include "store/record_reading.h"

namespace mail {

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
        if (tickler.status == store::RecordStatus::Deleted || tickler.tickleDate.Serial() > today.Serial()) continue;
        TicklerDlg dialog(mainWindow, tickler);
        dialog.Execute();
    }
    stream.ClearError();
    store::CloseDataFile(store::DataFile::Tickler);
}

}  // namespace mail
