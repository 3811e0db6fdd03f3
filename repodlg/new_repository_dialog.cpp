#include "repodlg/new_repository_dialog.h"

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "repodlg/child_insertion.h"
#include "repodlg/repodlg_messages.h"
#include "shared/dialog_placement.h"
#include "shared/help_context.h"
#include "shared/main_window.h"
#include "store/settings.h"
#include "tree/repository_list.h"

namespace repodlg {
namespace {

using namespace new_repository;

constexpr std::uint32_t NewRepositoryHelpContext = 39;

}  // namespace

bool LevelFileReady(store::DataFile file, win::StringId notOpenMessage) {
    if (store::StateOf(file) == store::FileState::Closed) store::OpenDataFile(file);
    if (store::StateOf(file) != store::FileState::Closed) return true;
    win::MessageBeep();
    win::MessageBox(shared::TheMainWindow(), win::LoadString(notOpenMessage), win::LoadString(message::CaptionError),
                    win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    return false;
}

std::uint8_t ColourOfButtons(bool red, bool green, bool blue, bool yellow) {
    if (red) return store::colour::Red;
    if (green) return store::colour::Green;
    if (blue) return store::colour::Blue;
    if (yellow) return store::colour::Yellow;
    return store::colour::Black;
}

NewRepositoryDlg::NewRepositoryDlg(win::Window* parent, std::string templateName)
    : Dialog(parent, std::move(templateName)) {
    shared::SetHelpContext(parent ? parent->Handle() : win::NoWindow, NewRepositoryHelpContext);
}

void NewRepositoryDlg::SetupWindow() {
    CheckRadioButton(Black, Red, win::ControlId(DefaultColourButton()));
    next_ = false;
    Edit(NameEdit).LimitText(NameLimit);
    Edit(CommentEdit).LimitText(CommentLimit);
    shared::DialogPlacement(*this);
}

void NewRepositoryDlg::Command(win::CommandId id, win::Notification notification) {
    if (id == NextButton) {
        Next();
        return;
    }
    Dialog::Command(id, notification);
}

void NewRepositoryDlg::Next() {
    next_ = true;
    Ok();
    if (HasEnded()) return;
    if (store::WorkingSettings().clearDialogs) {
        SetItemText(NameEdit, "");
        SetItemText(CommentEdit, "");
        CheckRadioButton(Black, Red, Black);
    }
    SetFocusItem(NameEdit);
    if (tree::RepositoryNode* parent = ParentNode()) ShowNewChildren(*parent);
}

void NewRepositoryDlg::Cancel() {
    if (tree::RepositoryList* list = tree::TheRepositoryList()) list->ClearSelection();
    EndDialog(win::IdCancel);
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->Invalidate(false);
}

void NewRepositoryDlg::Moved(win::Point) {
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->Invalidate(false);
}

std::optional<NewRepositoryFields> NewRepositoryDlg::TakeFields(win::StringId missingNameMessage) {
    const win::EditControl& name = Edit(NameEdit);
    NewRepositoryFields fields;
    fields.name = name.TextUpTo(NameLimit);
    if (!name.IsModified() || fields.name.empty()) {
        win::MessageBeep();
        if (win::MessageBox(this, win::LoadString(missingNameMessage), win::LoadString(message::CaptionNotification),
                            win::BoxButtons::RetryCancel, win::BoxIcon::Stop) == win::ButtonChoice::Cancel)
            CloseAfterOk();
        return std::nullopt;
    }
    if (Edit(CommentEdit).IsModified()) fields.comment = Edit(CommentEdit).TextUpTo(CommentLimit);
    fields.colour = ColourOfButtons(IsDlgButtonChecked(Red), IsDlgButtonChecked(Green), IsDlgButtonChecked(Blue),
                                    IsDlgButtonChecked(Yellow));
    return fields;
}

void NewRepositoryDlg::ReportNotMade(win::StringId text) {
    win::MessageBeep();
    if (win::MessageBox(this, win::LoadString(text), win::LoadString(message::CaptionNotification),
                        win::BoxButtons::RetryCancel, win::BoxIcon::Exclamation) == win::ButtonChoice::Cancel)
        CloseAfterOk();
}

void NewRepositoryDlg::Created() {
    if (next_) {
        next_ = false;
        return;
    }
    CloseAfterOk();
}

void NewRepositoryDlg::CloseAfterOk() {
    if (tree::RepositoryList* list = tree::TheRepositoryList()) list->ClearSelection();
    if (tree::RepositoryNode* parent = ParentNode()) ShowNewChildren(*parent);
    EndDialog(win::IdOk);
}

}  // namespace repodlg
