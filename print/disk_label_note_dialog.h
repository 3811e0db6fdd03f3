#pragma once
// VolLabelNoteDlg (template VOLLABELNOTEDLG, caption "Diskette Label Note"):
// the note printed on one disk label, typed while the labels print. It shows
// the label's disk with its place and how many characters the label has
// room for; the note edit takes no more.

#include <string>

#include "disk/disk_label_entry.h"
#include "platform/win/dialog.h"

namespace print {

namespace label_note {
inline constexpr win::ControlId LibraryName = 102;
inline constexpr win::ControlId BoxName = 103;
inline constexpr win::ControlId BinName = 104;
inline constexpr win::ControlId DiskName = 105;
inline constexpr win::ControlId CharactersAvailable = 110;
inline constexpr win::ControlId NoteEdit = 112;
inline constexpr win::ControlId Comment = 333;
inline constexpr win::ControlId DosLabel = 1226;
}  // namespace label_note

class VolLabelNoteDlg : public win::Dialog {
public:
    VolLabelNoteDlg(win::Window* parent, const disk::DiskLabelEntry& entry, int charactersAvailable);

    // The note typed; empty when the edit was left untouched.
    const std::string& Note() const { return note_; }

protected:
    void SetupWindow() override;
    void Ok() override;

private:
    const disk::DiskLabelEntry& entry_;
    int available_;
    std::string note_;
};

// Runs the dialog modally over the main window and returns the note.
std::string RunDiskLabelNote(const disk::DiskLabelEntry& entry, int charactersAvailable);

}  // namespace print
