#include "print/disk_label_note_dialog.h"

#include "shared/help_context.h"
#include "shared/main_window.h"

namespace print {
namespace {

constexpr std::uint32_t LabelNoteHelpContext = 17;

}  // namespace

using namespace label_note;

VolLabelNoteDlg::VolLabelNoteDlg(win::Window* parent, const disk::DiskLabelEntry& entry, int charactersAvailable)
    : Dialog(parent, "VOLLABELNOTEDLG"), entry_(entry), available_(charactersAvailable) {}

void VolLabelNoteDlg::SetupWindow() {
    shared::SetHelpContext(Handle(), LabelNoteHelpContext);
    SetItemText(LibraryName, entry_.LibraryName());
    SetItemText(BoxName, entry_.BoxName());
    SetItemText(BinName, entry_.BinName());
    SetItemText(DiskName, entry_.Name());
    SetItemText(DosLabel, entry_.Label());
    SetItemText(Comment, entry_.Comment());
    SetItemText(CharactersAvailable, std::to_string(available_));
    Edit(NoteEdit).LimitText(static_cast<std::size_t>(available_));
}

// Every character the edit took is kept: the edit is limited to the room on
// the label, so the whole text fits. A line break typed in the edit is a
// blank on the label, which wraps the note itself.
void VolLabelNoteDlg::Ok() {
    const win::EditControl& note = Edit(NoteEdit);
    if (note.IsModified()) {
        for (const char c : note.TextUpTo(static_cast<std::size_t>(available_))) {
            if (c == '\n' && !note_.empty() && note_.back() == ' ') continue;
            note_ += (c == '\r' || c == '\n') ? ' ' : c;
        }
    }
    EndDialog(win::IdOk);
}

std::string RunDiskLabelNote(const disk::DiskLabelEntry& entry, int charactersAvailable) {
    VolLabelNoteDlg dialog(shared::TheMainWindow(), entry, charactersAvailable);
    dialog.Execute();
    return dialog.Note();
}

}  // namespace print
