/*
 * Lets the user choose a format, a scope and a file name, then runs the export and reports how it
 * ended. SetupWindow fits the choices to what the dialog was opened with, and Command keeps the
 * proposed name in step with the format. Ok checks the name and asks about replacing, then hands
 * the full path to Export, which reads the chosen controls itself, so the dialog has to be still
 * open at that point. Export shows its own failure messages; Ok closes the dialog only after a
 * success, so the user can correct the input and try again.
 */
#include "export/export_dialog.h"

#include <memory>

#include "export/catalogue_walk.h"
#include "export/csv_writer.h"
#include "export/dos_catalogue.h"
#include "export/html_writer.h"
#include "export/json_writer.h"
#include "platform/dos/dos.h"
#include "platform/win/cursor.h"
#include "platform/win/edit_control.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "shared/dialog_placement.h"
#include "shared/filled_text.h"
#include "shared/messages.h"
#include "store/start_directory.h"

namespace exporting {
namespace {

namespace text {
using shared::message::CaptionAction;
using shared::message::CaptionError;
using shared::message::CaptionNotification;
constexpr win::StringId SelectedName = 6121;
constexpr win::StringId NameMissing = 6122;
constexpr win::StringId ReplaceFile = 6123;
constexpr win::StringId UnableToExport = 6124;
constexpr win::StringId Exported = 6125;
constexpr win::StringId UnableToRead = 6126;
constexpr win::StringId SelectionGone = 6127;
constexpr win::StringId SearchLines = 6128;
}  // namespace text

// A DOS path holds at most 79 characters.
constexpr std::size_t FileNameLimit = 79;

std::string Filled(win::StringId id, const std::string& fill) { return shared::FilledText(win::LoadString(id), {fill}); }

// The name the file gets in the start directory, by format (8.3 names).
const char* NameFor(win::ControlId format) {
    switch (format) {
    case control::Json: return "DWEXPORT.JSN";
    case control::Html: return "DWEXPORT.HTM";
    default: return "DWEXPORT.CSV";
    }
}

}  // namespace

ExportDlg::ExportDlg(win::Window* parent, std::optional<SelectedRepository> selected,
                     std::optional<search::LinesToExport> lines)
    : Dialog(parent, "EXPORTDLG"), selected_(std::move(selected)), lines_(std::move(lines)) {}

// The radio buttons have to be set before DefaultName is called, because the name's extension
// follows the checked format. Search lines take precedence over a selected repository: both share
// the Selected button, and with lines it is checked from the start.
void ExportDlg::SetupWindow() {
    CheckRadioButton(control::Csv, control::Html, control::Csv);
    CheckRadioButton(control::WholeCatalogue, control::Selected, control::WholeCatalogue);
    if (lines_) {
        // The lines are no tree: rows only.
        SetItemText(control::Selected, win::LoadString(text::SearchLines));
        CheckRadioButton(control::WholeCatalogue, control::Selected, control::Selected);
        EnableItem(control::Html, false);
    } else if (selected_) {
        SetItemText(control::Selected, Filled(text::SelectedName, selected_->name));
    } else {
        // With neither lines nor a selection, the whole catalogue is the one scope left.
        EnableItem(control::Selected, false);
    }
    Edit(control::FileName).LimitText(FileNameLimit);
    Edit(control::FileName).SetText(DefaultName());
    // The modified flag tells a typed name from a proposed one. Filling the field must leave it
    // unset, or Command would take the proposal for the user's own text and stop updating it.
    Edit(control::FileName).SetModified(false);
    shared::DialogPlacement(*this);
}

std::string ExportDlg::DefaultName() const {
    const win::ControlId format = IsDlgButtonChecked(control::Json)   ? control::Json
                                  : IsDlgButtonChecked(control::Html) ? control::Html
                                                                      : control::Csv;
    return store::StartDirectoryPath(NameFor(format));
}

void ExportDlg::Command(win::CommandId id, win::Notification notification) {
    Dialog::Command(id, notification);
    // A name the user has not typed follows the format.
    if ((id == control::Csv || id == control::Json || id == control::Html) && !Edit(control::FileName).IsModified()) {
        Edit(control::FileName).SetText(DefaultName());
        Edit(control::FileName).SetModified(false);
    }
}

void ExportDlg::Tell(win::StringId id, const std::string& fill, win::BoxIcon icon) {
    win::MessageBeep();
    win::MessageBox(this, Filled(id, fill),
                    win::LoadString(icon == win::BoxIcon::Stop ? text::CaptionError : text::CaptionNotification),
                    win::BoxButtons::Ok, icon);
}

// A name of blanks alone is refused before DOS sees it. The name is then made a full path, so that
// the question about replacing, the export and the final message all refer to the same file,
// whatever the current directory is.
void ExportDlg::Ok() {
    const std::string typed = GetItemText(control::FileName, FileNameLimit);
    if (typed.find_first_not_of(' ') == std::string::npos) {
        Tell(text::NameMissing, "", win::BoxIcon::Exclamation);
        SetFocusItem(control::FileName);
        return;
    }
    std::string path;
    if (dos::FullPath(typed, path) != dos::error::None) {
        Tell(text::UnableToExport, typed, win::BoxIcon::Stop);
        SetFocusItem(control::FileName);
        return;
    }
    std::uint8_t attributes = 0;
    // The attributes themselves are not used: a successful answer means that the name already
    // exists.
    if (dos::GetAttributes(path, attributes) == dos::error::None) {
        win::MessageBeep();
        if (win::MessageBox(this, Filled(text::ReplaceFile, path), win::LoadString(text::CaptionAction),
                            win::BoxButtons::YesNo, win::BoxIcon::Question) != win::ButtonChoice::Yes) {
            SetFocusItem(control::FileName);
            return;
        }
    }
    const win::Cursor previous = win::SetCursor(win::Cursor::Wait());
    const bool exported = Export(path);
    win::SetCursor(previous);
    if (!exported) return;
    Tell(text::Exported, path, win::BoxIcon::Exclamation);
    EndDialog(win::IdOk);
}

// Everything that can fail without touching the target comes first: opening the catalogue, loading
// the places and finding the selection. Create empties an existing file, so a failure before it
// leaves the old contents in place.
bool ExportDlg::Export(const std::string& path) {
    DosCatalogue catalogue;
    CataloguePlaces places;
    std::vector<DamageNotice> damage;
    std::string error;
    if (!catalogue.Open() || !places.Load(catalogue, damage, error)) {
        Tell(text::UnableToRead, "", win::BoxIcon::Stop);
        return false;
    }
    // True when the search's lines are to be exported; the user may still have switched to the
    // whole catalogue, which then takes the path of an ordinary export.
    const bool lines = lines_ && IsDlgButtonChecked(control::Selected);
    PlaceScope scope;
    if (!lines && selected_ && IsDlgButtonChecked(control::Selected)) {
        // The selection is looked up again by level and identifier in the places just loaded,
        // since it may no longer be among them.
        const std::optional<PlaceScope> found = places.Find(selected_->level, selected_->identifier);
        if (!found) {
            Tell(text::SelectionGone, "", win::BoxIcon::Stop);
            return false;
        }
        scope = *found;
    }
    // Declared before the writer, so it is destroyed after it; the writer is built on a reference
    // to this sink.
    DosFileSink sink;
    if (sink.Create(path) != dos::error::None) {
        Tell(text::UnableToExport, path, win::BoxIcon::Stop);
        return false;
    }
    std::unique_ptr<ExportWriter> writer;
    if (IsDlgButtonChecked(control::Json) && lines)
        writer = std::make_unique<JsonRowsWriter>(sink);
    else if (IsDlgButtonChecked(control::Json))
        writer = std::make_unique<JsonWriter>(sink);
    else if (IsDlgButtonChecked(control::Html))
        writer = std::make_unique<HtmlWriter>(sink);
    else
        writer = std::make_unique<CsvWriter>(sink);
    bool read = false;
    // A search brings either a test for file records or a list of disk identifiers. With a test
    // the files are scanned and those accepted are written; otherwise the listed disks are walked.
    if (lines && lines_->files) {
        std::size_t found = 0;
        const auto test = [this](store::ConstBytes record, std::optional<std::size_t>) {
            return lines_->files(record);
        };
        read = ExportFileLines(catalogue, places, test, *writer, damage, error, found);
    } else if (lines) {
        std::vector<std::size_t> disks;
        // Identifiers are turned into indexes in the list's order; one without a disk in the tree
        // is dropped.
        for (std::int32_t identifier : lines_->disks)
            if (const std::optional<std::size_t> disk = places.DiskById(identifier)) disks.push_back(*disk);
        read = WalkDisks(catalogue, places, disks, *writer, damage, error);
    } else {
        read = WalkCatalogue(catalogue, places, scope, *writer, damage, error);
    }
    // Closed before the read result is looked at, so that a write error is reported first and the
    // handle is free before the file is deleted.
    if (sink.Close() != dos::error::None) {
        Tell(text::UnableToExport, path, win::BoxIcon::Stop);
        return false;
    }
    if (!read) {
        // Close deletes the file for DOS write errors only. After a failed read the sink may well
        // have closed without error, so the incomplete export is removed here.
        dos::Delete(path);
        Tell(text::UnableToRead, "", win::BoxIcon::Stop);
        return false;
    }
    return true;
}

void RunExportCommand(win::Window* parent, std::optional<SelectedRepository> selected,
                      std::optional<search::LinesToExport> lines) {
    ExportDlg dialog(parent, std::move(selected), std::move(lines));
    dialog.Execute();
}

void InstallSearchLinesExport() {
    // The lines arrive by value and are moved on into the dialog, which owns them while it runs.
    search::InstallLinesExporter([](win::Window& owner, search::LinesToExport lines) {
        RunExportCommand(&owner, std::nullopt, std::move(lines));
    });
}

}  // namespace exporting
