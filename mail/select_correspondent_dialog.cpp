#include "mail/select_correspondent_dialog.h"

#include <algorithm>

#include "mail/correspondent_dialog.h"
#include "mail/correspondent_file.h"
#include "mail/mail_message_box.h"
#include "mail/mail_messages.h"
#include "print/print_options.h"
#include "shared/dialog_placement.h"
#include "shared/help_context.h"
#include "shared/main_window.h"
#include "store/data_files.h"

namespace mail {

using namespace select_correspondent;

namespace {
constexpr std::uint32_t SelectCorrespondentHelpContext = 60;
}  // namespace

SelCorDlg::SelCorDlg(win::Window* parent) : Dialog(parent, "SELCORDLG") {
    shared::SetHelpContext(parent ? parent->Handle() : win::NoWindow, SelectCorrespondentHelpContext);
}

void SelCorDlg::SetupWindow() {
    if (store::StateOf(store::DataFile::Correspondent) == store::FileState::Empty) {
        ShowMailMessage(this, message::CorrespondentsEmpty, message::CaptionWarning, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
        EndDialog(win::IdCancel);
        return;
    }
    CorrespondentList& correspondents = TheCorrespondentList();
    correspondents.Fill();
    for (std::size_t index = 0; index < correspondents.Count(); ++index) {
        Correspondent& correspondent = correspondents.At(index);
        List(Lines).AddString(DisplayLine(correspondent), reinterpret_cast<win::ItemData>(&correspondent));
    }
    shared::DialogPlacement(*this);
}

void SelCorDlg::Command(win::CommandId id, win::Notification notification) {
    switch (id) {
    case DeleteButton: Delete(); return;
    case PrintButton: Print(); return;
    default: Dialog::Command(id, notification);
    }
}

Correspondent* SelCorDlg::LineCorrespondent(int line) {
    auto* correspondent = reinterpret_cast<Correspondent*>(List(Lines).GetItemData(line));
    // A line whose correspondent is gone (deleted from an earlier Edit) is passed over.
    return TheCorrespondentList().Contains(correspondent) ? correspondent : nullptr;
}

void SelCorDlg::Ok() {
    if (mode_ == Mode::Edit) {
        for (int line : List(Lines).GetSelItems()) {
            if (Correspondent* correspondent = LineCorrespondent(line)) {
                EditCorDlg edit(this, *correspondent);
                edit.Execute();
            }
        }
    }
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->Invalidate(true);
    EndDialog(win::IdOk);
}

void SelCorDlg::Delete() {
    std::vector<int> selected = List(Lines).GetSelItems();
    if (selected.empty()) {
        ShowMailMessage(this, message::NoCorrespondentSelected, message::CaptionNotification, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
    } else {
        std::sort(selected.rbegin(), selected.rend());
        for (int line : selected) {
            Correspondent* correspondent = LineCorrespondent(line);
            List(Lines).DeleteString(line);
            if (correspondent) DeleteCorrespondent(*correspondent, this);
        }
    }
    EndDialog(win::IdOk);
}

void SelCorDlg::Print() {
    print::OpenPrintOptions(*this, print::ListKind::Correspondents);
    SetFocusItem(Lines);
    mode_ = Mode::AfterPrint;
    List(Lines).SetSel(false, -1);
}

}  // namespace mail
