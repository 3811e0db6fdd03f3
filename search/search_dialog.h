#pragma once
// What every search dialog shares: the result list (181) with the records
// its lines show, the nothing-found step, the main window's wait cursor
// during a search, and the repaint of the main window when the dialog moves.
//
// The dialogs are modal over the main window and read the data files
// themselves (repository_search_dialog.h, disk_search_dialog.h).

#include <cstdint>
#include <string>

#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "print/list_kind.h"
#include "search/result_records.h"

namespace search {

namespace control {
inline constexpr win::ControlId Libraries = 153;
inline constexpr win::ControlId Boxes = 154;
inline constexpr win::ControlId Bins = 155;
inline constexpr win::ControlId Disks = 157;
inline constexpr win::ControlId SearchText = 159;
inline constexpr win::ControlId Found = 181;
inline constexpr win::ControlId LineDetail = 182;
inline constexpr win::ControlId DiskSearchButton = 415;
inline constexpr win::ControlId ViewButton = 1948;
inline constexpr win::ControlId PrintButton = 615;
inline constexpr win::ControlId ExportButton = 616;  // the disk searches
inline constexpr win::ControlId SameDate = 112;
inline constexpr win::ControlId After = 113;
inline constexpr win::ControlId Before = 114;
}  // namespace control

class SearchDialog : public win::Dialog {
public:
    ~SearchDialog() override;

    win::ListBox& Found() { return List(control::Found); }

protected:
    // Makes `helpContext` the current help context; the main window owns
    // the dialog.
    SearchDialog(std::string templateName, std::uint32_t helpContext);

    // 881 "Nothing matching your search criteria was found." (caption
    // "Notification", beep, exclamation); the dialog ends as Cancel and the
    // main window is repainted, erasing.
    void NothingFound();
    // An error box owned by the dialog with caption "Error", a beep and the
    // exclamation icon.
    void ShowError(win::StringId text);
    // Empties the list and releases its records.
    virtual void ReleaseLines() { records_.Release(Found()); }
    // The main window repainted without erasing, and the dialog ended as
    // Cancel.
    void EndSearch();

    // Print (615): the Print Options dialog for the result list, listed as
    // `kind`; the focus comes back to this dialog afterwards.
    void PrintList(print::ListKind kind);
    // Print is offered once a search has found something.
    void OfferPrint() { EnableItem(control::PrintButton, true); }

    // The main window's class cursor becomes the hourglass while a search
    // runs; the one before is put back.
    void BeginWait();
    void EndWait();

    void Moved(win::Point topLeft) override;

    ResultRecords records_;

private:
    win::Cursor classCursorBefore_ = win::Cursor::Arrow();
    win::Cursor cursorBefore_ = win::Cursor::Arrow();
    bool waiting_ = false;
};

}  // namespace search
