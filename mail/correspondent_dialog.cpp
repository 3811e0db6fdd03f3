#include "mail/correspondent_dialog.h"

#include "mail/correspondent_file.h"
#include "mail/mail_message_box.h"
#include "mail/mail_messages.h"
#include "shared/dialog_placement.h"
#include "shared/help_context.h"
#include "store/data_files.h"
#include "store/settings.h"

namespace mail {

using namespace correspondent_controls;

const CorrespondentEdit CorrespondentEdits[14] = {
    {Salutation, 10, &Correspondent::salutation}, {FirstName, 20, &Correspondent::firstName},
    {MiddleName, 20, &Correspondent::middleName}, {LastName, 20, &Correspondent::lastName},
    {Title, 20, &Correspondent::title},           {Company, 40, &Correspondent::company},
    {AreaCode, 3, &Correspondent::areaCode},      {Telephone, 16, &Correspondent::telephone},
    {Address, 10, &Correspondent::address},       {Street, 25, &Correspondent::street},
    {Unit, 10, &Correspondent::unit},             {City, 25, &Correspondent::city},
    {Country, 40, &Correspondent::country},       {Zip, 10, &Correspondent::zip},
};

namespace {

constexpr std::uint32_t NewCorrespondentHelpContext = 14;
constexpr std::uint32_t EditCorrespondentHelpContext = 60;
constexpr std::size_t StateLimit = 2;

constexpr const char* States[] = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS",
    "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC",
    "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};

// The entries Next clears: salutation through unit.
constexpr win::ControlId FirstClearedOnNext = Salutation;
constexpr win::ControlId LastClearedOnNext = Unit;

}  // namespace

NewCorDlg::NewCorDlg(win::Window* parent) : NewCorDlg(parent, "NEWCORDLG", NewCorrespondentHelpContext) {}

NewCorDlg::NewCorDlg(win::Window* parent, std::string templateName, std::uint32_t helpContext)
    : Dialog(parent, std::move(templateName)) {
    shared::SetHelpContext(parent ? parent->Handle() : win::NoWindow, helpContext);
}

void NewCorDlg::SetupWindow() {
    for (const CorrespondentEdit& edit : CorrespondentEdits) Edit(edit.id).LimitText(edit.limit);
    win::ComboBox& states = Combo(State);
    states.AddString("");
    for (const char* state : States) states.AddString(state);
    states.SetCurSel(0);
    shared::DialogPlacement(*this);
}

void NewCorDlg::Command(win::CommandId id, win::Notification notification) {
    if (id == NextButton) {
        Next();
        return;
    }
    Dialog::Command(id, notification);
}

void NewCorDlg::Ok() {
    const bool opened = store::StateOf(store::DataFile::Correspondent) == store::FileState::Closed;
    if (opened && store::OpenDataFile(store::DataFile::Correspondent) == store::FileState::Closed) return;

    if (!Edit(FirstName).IsModified() || !Edit(LastName).IsModified()) {
        ShowMailMessage(this, message::FirstAndLastNameNeeded, message::CaptionError, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
    } else {
        Correspondent texts;
        for (const CorrespondentEdit& edit : CorrespondentEdits)
            if (Edit(edit.id).IsModified()) texts.*edit.field = Edit(edit.id).TextUpTo(edit.limit);
        texts.state = Combo(State).Text().substr(0, StateLimit);
        if (!texts.state.empty() && texts.state[0] == ' ') texts.state.clear();
        CreateCorrespondent(texts, this);
        if (next_) {
            next_ = false;
        } else {
            EndDialog(win::IdOk);
        }
    }
    if (opened) store::CloseDataFile(store::DataFile::Correspondent);
}

void NewCorDlg::Next() {
    next_ = true;
    Ok();
    if (HasEnded()) return;
    if (store::WorkingSettings().clearDialogs)
        for (win::ControlId id = FirstClearedOnNext; id <= LastClearedOnNext; ++id) SetItemText(id, "");
    SetFocusItem(Salutation);
}

EditCorDlg::EditCorDlg(win::Window* parent, Correspondent& correspondent)
    : NewCorDlg(parent, "EDITCORDLG", EditCorrespondentHelpContext), correspondent_(correspondent) {}

void EditCorDlg::SetupWindow() {
    NewCorDlg::SetupWindow();
    for (const CorrespondentEdit& edit : CorrespondentEdits) SetItemText(edit.id, correspondent_.*edit.field);
    const int stored = correspondent_.state.empty() ? 0 : Combo(State).FindStringExact(-1, correspondent_.state);
    Combo(State).SetCurSel(stored < 0 ? 0 : stored);
}

void EditCorDlg::Command(win::CommandId id, win::Notification notification) {
    if (id == DeleteButton) {
        DeleteCorrespondent(correspondent_, this);
        EndDialog(win::IdOk);
        return;
    }
    NewCorDlg::Command(id, notification);
}

void EditCorDlg::Ok() {
    // The change goes into the list's object only once it is in the file.
    Correspondent changed = correspondent_;
    bool anyChange = false;
    for (const CorrespondentEdit& edit : CorrespondentEdits) {
        if (!Edit(edit.id).IsModified()) continue;
        changed.*edit.field = Edit(edit.id).TextUpTo(edit.limit);
        anyChange = true;
    }
    const std::string state = Combo(State).Text().substr(0, StateLimit);
    if (state != correspondent_.state) {
        changed.state = state;
        anyChange = true;
    }
    if (anyChange && RewriteCorrespondent(changed, this)) correspondent_ = changed;
    EndDialog(win::IdOk);
}

}  // namespace mail
