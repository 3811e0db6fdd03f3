#include "mail/tickler_dialog.h"

#include <optional>

#include "mail/date_text.h"
#include "mail/mail_message_box.h"
#include "mail/mail_messages.h"
#include "mail/tickler_file.h"
#include "platform/win/resources.h"
#include "store/cor_record.h"
#include "store/data_files.h"
#include "store/find_repository.h"
#include "store/record_reading.h"

namespace mail {

using namespace tickler_controls;

namespace {

constexpr std::size_t NoteLimit = 40;

template <class Found>
std::string NameOr(const std::optional<Found>& record, const std::string& unknown) {
    return record ? record->name : unknown;
}

}  // namespace

TicklerDlg::TicklerDlg(win::Window* parent, store::TicklerRecord& tickler)
    : Dialog(parent, "TICKLERDLG"), tickler_(tickler) {}

void TicklerDlg::SetupWindow() {
    ShowDisk();
    ShowCorrespondent();
    SetItemText(MailedOn, DateText(tickler_.mailingDate));
    SetItemText(TickleDate, DateText(tickler_.tickleDate));
    Edit(Note).LimitText(NoteLimit);
    SetItemText(Note, tickler_.note);
    win::MessageBeep();
}

void TicklerDlg::ShowDisk() {
    const std::string unknown = win::LoadString(message::Unknown);
    const std::optional<store::VolRecord> disk =
        store::ReadRecordAt<store::VolRecord>(store::GetDataFile(store::DataFile::Volume), tickler_.diskPosition);
    if (!disk) {
        ShowMailMessage(this, message::DiskNotFound, message::CaptionError, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
        for (win::ControlId id : {Disk, Library, Box, Bin}) SetItemText(id, unknown);
        return;
    }
    SetItemText(Disk, disk->name);
    SetItemText(Library, NameOr(store::FindLibrary(disk->libraryId, store::WhenNotFound::Quiet), unknown));
    SetItemText(Box, NameOr(store::FindBox(disk->boxId, store::WhenNotFound::Quiet), unknown));
    SetItemText(Bin, NameOr(store::FindBin(disk->binId, store::WhenNotFound::Quiet), unknown));
}

void TicklerDlg::ShowCorrespondent() {
    const bool wasClosed = store::StateOf(store::DataFile::Correspondent) == store::FileState::Closed;
    // The store has shown why the file cannot be opened; once is enough.
    switch (store::OpenDataFile(store::DataFile::Correspondent)) {
    case store::FileState::Closed: SetItemText(Correspondent, win::LoadString(message::Unknown)); return;
    case store::FileState::Empty:
        ShowMailMessage(this, message::CorrespondentsEmpty, message::CaptionWarning, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
        break;
    case store::FileState::HasRecords: {
        const std::optional<store::CorRecord> correspondent = store::ReadRecordAt<store::CorRecord>(
            store::GetDataFile(store::DataFile::Correspondent), tickler_.correspondentPosition);
        if (correspondent) {
            SetItemText(Correspondent,
                        correspondent->lastName + "," + correspondent->firstName + " " + correspondent->middleName);
            SetItemText(Phone, correspondent->areaCode + " " + correspondent->telephone);
        }
        break;
    }
    }
    if (wasClosed) store::CloseDataFile(store::DataFile::Correspondent);
}

void TicklerDlg::Command(win::CommandId id, win::Notification notification) {
    if (id == DeleteButton) {
        DeleteTickler(tickler_, this);
        EndDialog(DeleteButton);
        return;
    }
    Dialog::Command(id, notification);
}

void TicklerDlg::Ok() {
    if (Edit(Note).IsModified()) {
        tickler_.note = Edit(Note).TextUpTo(NoteLimit);
        RewriteTickler(tickler_, this);
    }
    EndDialog(win::IdOk);
}

}  // namespace mail
