#pragma once
// NewCorDlg (NEWCORDLG, "New Correspondent") and EditCorDlg (EDITCORDLG,
// "Edit Correspondent"): the fifteen fields of a correspondent.
//
// New: OK needs the first and the last name typed (871 otherwise; the dialog
// stays), takes every other text that was touched and writes the new
// correspondent; Next does the same and keeps the dialog open for the
// following one, clearing salutation through unit when "Clear Dialogs?" is
// on (city, state, zip and country stay). Edit: OK copies what was touched
// into the correspondent and rewrites it; Delete deletes it at once.

#include <cstddef>
#include <cstdint>
#include <string>

#include "mail/correspondent_list.h"
#include "platform/win/dialog.h"

namespace mail {

namespace correspondent_controls {
inline constexpr win::ControlId Salutation = 117;
inline constexpr win::ControlId FirstName = 118;
inline constexpr win::ControlId MiddleName = 119;
inline constexpr win::ControlId LastName = 120;
inline constexpr win::ControlId Title = 121;
inline constexpr win::ControlId Company = 122;
inline constexpr win::ControlId AreaCode = 123;
inline constexpr win::ControlId Telephone = 124;
inline constexpr win::ControlId Address = 125;
inline constexpr win::ControlId Street = 126;
inline constexpr win::ControlId Unit = 127;
inline constexpr win::ControlId City = 128;
inline constexpr win::ControlId State = 129;
inline constexpr win::ControlId Zip = 130;
inline constexpr win::ControlId Country = 131;
inline constexpr win::ControlId NextButton = 556;
inline constexpr win::ControlId DeleteButton = 999;
}  // namespace correspondent_controls

// The edit of one text field: its control, the characters it takes and the
// field of the correspondent it fills.
struct CorrespondentEdit {
    win::ControlId id;
    std::size_t limit;
    std::string Correspondent::*field;
};
// Every text field but the state, in control order.
extern const CorrespondentEdit CorrespondentEdits[14];

class NewCorDlg : public win::Dialog {
public:
    explicit NewCorDlg(win::Window* parent);

protected:
    NewCorDlg(win::Window* parent, std::string templateName, std::uint32_t helpContext);

    // Limits, the state list with its empty entry selected, the placement.
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;

private:
    void Next();

    bool next_ = false;
};

class EditCorDlg : public NewCorDlg {
public:
    EditCorDlg(win::Window* parent, Correspondent& correspondent);

protected:
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;

private:
    Correspondent& correspondent_;
};

}  // namespace mail
