#include "mail/mailer_define_dialog.h"

#include <optional>

#include "disk/disk_node.h"
#include "mail/correspondent_list.h"
#include "mail/date_text.h"
#include "mail/mail_message_box.h"
#include "mail/mail_messages.h"
#include "mail/tickler_file.h"
#include "platform/win/resources.h"
#include "print/mail_label_printing.h"
#include "print/mail_label_queue.h"
#include "shared/checks.h"
#include "shared/dialog_placement.h"
#include "shared/help_context.h"
#include "shared/label_queues.h"
#include "shared/low_memory.h"
#include "shared/main_window.h"
#include "shared/today.h"
#include "store/data_files.h"
#include "store/settings.h"
#include "tree/list_entry.h"
#include "tree/repository_list.h"

namespace mail {

using namespace mailer_controls;

namespace {

constexpr std::uint32_t MailerHelpContext = 55;
constexpr std::size_t DateLimit = 10;
constexpr std::size_t NoteLimit = 40;

struct Tickler {
    store::DateRecord date;
    std::string note;
};

}  // namespace

MailerDefineDlg::MailerDefineDlg(win::Window* parent, tree::RepositoryList& list)
    : Dialog(parent, "MAILERDEFINEDLG"), list_(list) {
    shared::SetHelpContext(parent ? parent->Handle() : win::NoWindow, MailerHelpContext);
}

void MailerDefineDlg::SetupWindow() {
    CorrespondentList& correspondents = TheCorrespondentList();
    correspondents.Fill();
    int refusal = 0;
    for (std::size_t index = 0; index < correspondents.Count(); ++index) {
        Correspondent& correspondent = correspondents.At(index);
        const int added =
            List(Correspondents).AddString(DisplayLine(correspondent), reinterpret_cast<win::ItemData>(&correspondent));
        if (added < 0) refusal = added;
    }
    if (refusal != 0)
        ShowMailMessage(this,
                        refusal == win::ListNoSpace ? message::NotAllCorrespondentsShownMemory
                                                    : message::NotAllCorrespondentsShown,
                        message::CaptionWarning, win::BoxButtons::Ok, win::BoxIcon::Exclamation);

    Edit(TickleDate).LimitText(DateLimit);
    Edit(MailingDate).LimitText(DateLimit);
    Edit(Note).LimitText(NoteLimit);
    CheckRadioButton(NoLabels, NoLabels, NoLabels);
    if (shared::MailLabelsPending()) EnableItem(PrintLabels, false);
    mailingDate_ = DateText(shared::Today());
    SetItemText(MailingDate, mailingDate_);
    shared::DialogPlacement(*this);
}

MailerDefineDlg::LabelAction MailerDefineDlg::ChosenLabelAction() {
    if (IsDlgButtonChecked(NoLabels)) return LabelAction::None;
    if (IsDlgButtonChecked(PrintLabels)) return LabelAction::Print;
    return print::OpenMailLabelQueue() == store::FileState::Closed ? LabelAction::None : LabelAction::Save;
}

void MailerDefineDlg::Ok() {
    mailingDate_ = GetItemText(MailingDate, DateLimit);
    switch (shared::CheckDateText(mailingDate_, true)) {
    case shared::DateCheck::Retry: SetFocusItem(MailingDate); return;
    case shared::DateCheck::Cancel: EndDialog(win::IdCancel); return;
    case shared::DateCheck::Valid: break;
    }

    const int line = List(Correspondents).GetCurSel();
    auto* correspondent =
        line < 0 ? nullptr : reinterpret_cast<const Correspondent*>(List(Correspondents).GetItemData(line));
    if (!correspondent || !TheCorrespondentList().Contains(correspondent)) {
        if (ShowMailMessage(this, message::SelectACorrespondent, message::CaptionError, win::BoxButtons::RetryCancel,
                            win::BoxIcon::Exclamation) == win::ButtonChoice::Retry)
            SetFocusItem(Correspondents);
        return;
    }

    std::optional<Tickler> tickler;
    if (Edit(TickleDate).IsModified()) {
        // The stored option, the one the start-up sweep reads: an option
        // turned on for this run only would show no reminder at the next start.
        bool ticklerOn = store::StoredSettings().ticklerOn != 0;
        if (!ticklerOn) {
            win::MessageBeep();
            if (win::MessageBox(this, win::LoadString(message::ActivateTickler),
                                win::LoadString(message::CaptionNotification), win::BoxButtons::YesNo,
                                win::BoxIcon::Question) == win::ButtonChoice::Yes) {
                store::WorkingSettings().ticklerOn = 1;
                store::StoredSettings().ticklerOn = 1;
                // At once, so that the reminder comes even when this run ends badly.
                store::SaveSettings();
                ticklerOn = true;
            }
        }
        if (ticklerOn) {
            const std::string tickleDate = GetItemText(TickleDate, DateLimit);
            switch (shared::CheckDateText(tickleDate, true)) {
            case shared::DateCheck::Retry: SetFocusItem(TickleDate); return;
            case shared::DateCheck::Cancel: EndDialog(win::IdCancel); return;
            case shared::DateCheck::Valid: break;
            }
            tickler = Tickler{DateOfText(tickleDate), Edit(Note).IsModified() ? Edit(Note).TextUpTo(NoteLimit) : ""};
        }
    }

    const LabelAction labels = ChosenLabelAction();
    print::MailLabelQueue queue;
    const store::DateRecord mailed = DateOfText(mailingDate_);
    const bool ticklersOpen = store::StateOf(store::DataFile::Tickler) != store::FileState::Closed;
    for (tree::ListEntry* entry : list_.Entries()) {
        if (!entry->selected || entry->level != store::Level::Disk || !entry->node) continue;
        auto& disk = static_cast<disk::DiskNode&>(*entry->node);
        if (disk.Status() == store::RecordStatus::Mailed) {
            ShowMailMessage(this, message::AlreadyMailed, disk.Name(), win::BoxButtons::Ok, win::BoxIcon::Exclamation);
            continue;
        }
        std::optional<store::TicklerRecord> made;
        if (tickler && ticklersOpen)
            made = CreateTickler(mailed, tickler->date, tickler->note, disk.Position(), correspondent->position, this);
        if (!disk.Send(correspondent->position, made ? made->position : -1)) {
            // The disk did not go out: its reminder goes too.
            if (made) DeleteTickler(*made, this);
            continue;
        }
        if (labels != LabelAction::None) queue.AddReference(*correspondent);
    }

    if (labels != LabelAction::None) {
        const bool appended = print::AppendMailLabels(queue);
        if (labels == LabelAction::Print && !queue.IsEmpty()) {
            print::PrintMailLabels(&queue);
        } else if (appended && !queue.IsEmpty()) {
            print::MailLabelsQueued();
        }
    }
    if (shared::MemoryReserve::Instance().IsMemoryLow()) TheCorrespondentList().Empty();
    EndDialog(win::IdOk);
}

}  // namespace mail
