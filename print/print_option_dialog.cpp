#include "print/print_option_dialog.h"

#include "platform/print/printer.h"
#include "print/error_box.h"
#include "print/list_printout.h"
#include "print/listing_editor.h"
#include "print/print_messages.h"
#include "print/text_file_writer.h"
#include "shared/help_context.h"
#include "shared/low_memory.h"
#include "shared/main_window.h"
#include "store/keep_deleted.h"
#include "store/start_directory.h"

namespace print {
namespace {

using namespace print_options;

constexpr std::uint32_t PrintOptionsHelpContext = 46;
constexpr win::ControlId OpenerList = 181;
constexpr win::ControlId CorrespondentList = 131;

// A name the listing file can take in the start directory: letters, digits
// and the other characters of a DOS name, no period (".LST" follows), no
// drive, no path.
bool IsPlainName(const std::string& name) {
    for (const char c : name) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && std::string_view("@!#$%&'()-^_`{}~").find(c) == std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

PrintOptionDlg::PrintOptionDlg(win::Dialog& opener, ListKind kind, ListingSource source)
    : Dialog(&opener, "PRINTOPTIONDLG"), opener_(opener), kind_(kind), source_(std::move(source)) {}

void PrintOptionDlg::SetupWindow() {
    shared::SetHelpContext(Handle(), PrintOptionsHelpContext);
    SetItemText(FileName, DefaultListingName(kind_));
    Edit(FileName).LimitText(NameLimit);
    CheckRadioButton(ListBoxOnly, Subordinates, ListBoxOnly);
    CheckRadioButton(ToPrinter, ToFile, ToFile);
    CheckRadioButton(AllLines, SelectedLines, AllLines);
    if (!OffersSubordinates(kind_)) EnableItem(Subordinates, false);
    if (!OffersSelected(kind_)) EnableItem(SelectedLines, false);
}

void PrintOptionDlg::Cancel() { Finish(win::IdCancel); }

std::vector<ListingLine> PrintOptionDlg::ListedLines(bool selectedOnly) {
    std::vector<ListingLine> lines;
    if (kind_ == ListKind::ViewDisk) return lines;
    const win::ListBox& list = opener_.List(kind_ == ListKind::Correspondents ? CorrespondentList : OpenerList);
    for (const win::ListBox::Line& line : list.Lines()) {
        if (selectedOnly && !line.selected) continue;
        lines.push_back({line.text, line.data});
    }
    return lines;
}

void PrintOptionDlg::Ok() {
    if (!shared::ConfirmLowMemory()) {
        Finish(win::IdOk);
        return;
    }
    store::SetKeepDeleted(false);
    const bool subordinates = !IsDlgButtonChecked(ListBoxOnly);
    const bool selectedOnly = !IsDlgButtonChecked(AllLines);
    const bool toPrinter = IsDlgButtonChecked(ToPrinter);

    const std::string typed = Edit(FileName).TextUpTo(NameLimit);
    const std::string fileName = typed.empty() ? std::string(TemporaryName) : typed + ".LST";
    const std::string path = store::StartDirectoryPath(fileName);
    TextFileWriter file;
    if (!IsPlainName(typed) || file.Create(path) != dos::error::None) {
        ShowErrorBox(this, message::CannotOpenOutput, win::BoxIcon::Stop);
        Finish(win::IdOk);
        return;
    }
    WriteListing(file, kind_, source_, ListedLines(selectedOnly), subordinates);
    if (file.Close() != dos::error::None) {
        // An incomplete listing is neither printed nor kept.
        dos::Delete(path);
        ShowErrorBox(this, message::CannotWriteOutput, win::BoxIcon::Stop);
        Finish(win::IdOk);
        return;
    }
    Output(path, fileName, toPrinter);
    Finish(win::IdOk);
}

void PrintOptionDlg::Output(const std::string& path, const std::string& fileName, bool toPrinter) {
    if (!toPrinter) {
        EditListing(*this, path, fileName);
        return;
    }
    std::unique_ptr<ListPrintout> printout = ListPrintout::Open(path, this);
    if (!printout) {
        ShowErrorBox(this, message::CannotInitiatePrint, win::BoxIcon::Exclamation);
        return;
    }
    printing::Printer printer;
    printer.Print(shared::TheMainWindow(), *printout);
}

// The focus goes back to the opening dialog, the owner of this modal one,
// when it ends.
void PrintOptionDlg::Finish(int result) {
    if (shared::MainWindow* main = shared::TheMainWindow()) main->Invalidate(false);
    EndDialog(result);
}

}  // namespace print
