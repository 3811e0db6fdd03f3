#pragma once
// NewRepositoryDlg: what the New Library, New Box and New Bin dialogs share
// (NEWLIBDLG, NEWBOXDLG, NEWBINDLG: name, comment, five colours; OK, Next,
// Cancel).
//
// OK (each level's own) takes name, comment and colour, makes the node,
// writes its record and shows it; Next does the same and keeps the dialog
// open for the following one. A missing name or a node that cannot be made
// asks Retry (the dialog stays as it is) or Cancel (the dialog closes as
// after OK). Moving the dialog repaints the main window where it was.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win/dialog.h"
#include "store/data_files.h"
#include "store/record_codes.h"

namespace tree {
class RepositoryNode;
}

namespace repodlg {

namespace new_repository {
inline constexpr win::ControlId NameEdit = 101;
inline constexpr win::ControlId CommentEdit = 110;
inline constexpr win::ControlId Black = 112;
inline constexpr win::ControlId Green = 113;
inline constexpr win::ControlId Blue = 114;
inline constexpr win::ControlId Yellow = 115;
inline constexpr win::ControlId Red = 116;
inline constexpr win::ControlId NextButton = 556;
inline constexpr std::size_t NameLimit = 20;
inline constexpr std::size_t CommentLimit = 50;
}  // namespace new_repository

// What the user entered for a new repository.
struct NewRepositoryFields {
    std::string name;
    std::string comment;
    std::uint8_t colour = store::colour::Black;
};

class NewRepositoryDlg : public win::Dialog {
protected:
    // Makes help context 39 the current one.
    NewRepositoryDlg(win::Window* parent, std::string templateName);

    // The level's default colour button (112-116) from the user defaults.
    virtual std::int16_t DefaultColourButton() const = 0;

    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    void Cancel() override;
    void Moved(win::Point topLeft) override;

    // The repository the new one goes into; none for a library.
    virtual tree::RepositoryNode* ParentNode() const { return nullptr; }

    // Sets the Next flag and runs the level's OK; then clears the dialog when
    // "Clear Dialogs?" is on, puts the focus in the name and shows the
    // parent's children.
    void Next();

    // ---- the steps of OK ------------------------------------------------
    // The name (missing: the level's message, then Retry stays and Cancel
    // closes; nothing is returned either way), the comment when it was
    // touched, and the colour checked first of Red, Green, Blue, Yellow
    // (Black when none of them).
    std::optional<NewRepositoryFields> TakeFields(win::StringId missingNameMessage);
    // A node that could not be made: the level's message, Retry stays,
    // Cancel closes.
    void ReportNotMade(win::StringId message);
    // After a successful creation: with the Next flag the dialog stays open
    // (the flag is cleared); otherwise it closes.
    void Created();
    // Closing after OK: the list's selection cleared, the parent's children
    // shown, the dialog ended with IdOk.
    void CloseAfterOk();

    bool NextFlag() const { return next_; }

private:
    bool next_ = false;
};

// Before a New dialog is made its level's file must be open: a closed file
// is opened; when it stays closed the level's message is shown ("Error", a
// beep, the exclamation icon) and false returned, and no dialog appears.
bool LevelFileReady(store::DataFile file, win::StringId notOpenMessage);

// The colour a set of checked buttons gives (exposed for tests).
std::uint8_t ColourOfButtons(bool red, bool green, bool blue, bool yellow);

}  // namespace repodlg
