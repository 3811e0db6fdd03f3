#include "platform/print/print_dialog.h"

#include <charconv>
#include <filesystem>

#include "platform/print/pdf_path.h"
#include "platform/print/print_messages.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"

namespace printing {
namespace {

constexpr std::size_t MaxNumberLength = 5;
constexpr std::size_t MaxPathLength = 1024;

// A whole decimal number of the text, or -1 (nothing, other characters, too
// big); `empty` is what an empty text gives.
int NumberOf(const std::string& text, int empty) {
    if (text.empty()) return empty;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return -1;
    return value;
}

}  // namespace

std::string PrinterDescription(const PrinterInfo& printer) { return printer.name + " on " + printer.port; }

PrintDialog::PrintDialog(win::Window* parent, PrintChoice& choice, const PageInfo& pages)
    : Dialog(parent, "DWPRINTDIALOG"), choice_(choice), pages_(pages) {}

void PrintDialog::SetupWindow() {
    win::ComboBox& list = Combo(PrinterList);
    for (std::size_t i = 0; i < choice_.printers.size(); ++i)
        list.AddString(choice_.printers[i].name, static_cast<win::ItemData>(i));
    if (choice_.printer >= choice_.printers.size()) choice_.printer = 0;
    list.SetCurSel(static_cast<int>(choice_.printer));
    Edit(PdfPath).LimitText(MaxPathLength);
    shown_ = choice_.printer;
    ShowPrinter();

    CheckRadioButton(RangeAll, RangePages, RangeAll);
    EnableItem(RangeSelection, pages_.hasSelection);
    Edit(FromPage).LimitText(MaxNumberLength);
    Edit(ToPage).LimitText(MaxNumberLength);
    SetItemText(FromPage, std::to_string(pages_.firstPage));
    SetItemText(ToPage, pages_.lastPage > 0 ? std::to_string(pages_.lastPage) : "");
    Edit(Copies).LimitText(3);
    SetItemText(Copies, std::to_string(choice_.copies));
    CheckDlgButton(Collate, choice_.collate);
    win::ComboBox& sheets = Combo(SheetList);
    sheets.AddString(win::LoadString(message::SheetLetter), static_cast<win::ItemData>(Sheet::Letter));
    sheets.AddString(win::LoadString(message::SheetA4), static_cast<win::ItemData>(Sheet::A4));
    sheets.SetCurSel(choice_.sheet == Sheet::A4 ? 1 : 0);
    EnableItem(Preview, choice_.canPreview);
}

void PrintDialog::ShowPrinter() {
    if (choice_.printers.empty()) return;
    const PrinterInfo& printer = choice_.printers[shown_];
    SetItemText(PrinterName, PrinterDescription(printer));
    SetItemText(PdfPath, printer.toFile ? PathAsDialogText(printer.path) : "");
    EnableItem(PdfPath, printer.toFile);
}

void PrintDialog::Command(win::CommandId id, win::Notification notification) {
    if (id == PrinterList && notification == win::Notification::SelectionChanged) {
        const int index = Combo(PrinterList).GetCurSel();
        if (index >= 0 && static_cast<std::size_t>(index) < choice_.printers.size()) {
            shown_ = static_cast<std::size_t>(index);
            ShowPrinter();
        }
        return;
    }
    if (id == PdfPath && notification == win::Notification::Changed) {
        PrinterInfo& printer = choice_.printers[shown_];
        if (printer.toFile) printer.path = HostPathOfDialogText(Edit(PdfPath).TextUpTo(MaxPathLength));
        return;
    }
    if (id == Preview && notification == win::Notification::Clicked) {
        if (choice_.canPreview && Accept(false)) EndDialog(PreviewResult);
        return;
    }
    Dialog::Command(id, notification);
}

bool PrintDialog::Refuse(win::StringId message, win::ControlId focus) {
    win::MessageBeep();
    win::MessageBox(this, win::LoadString(message), Title(), win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    SetFocusItem(focus);
    return false;
}

bool PrintDialog::AcceptPdfPath(const std::string& path) {
    switch (CheckPdfPath(path)) {
    case PdfPathCheck::New: return true;
    case PdfPathCheck::NotPdf: return Refuse(message::PdfNameNotPdf, PdfPath);
    case PdfPathCheck::NotAFile: return Refuse(message::PdfPathNotAFile, PdfPath);
    case PdfPathCheck::NoFolder: return Refuse(message::PdfFolderMissing, PdfPath);
    case PdfPathCheck::ExistingFile: break;
    }
    std::string text = win::LoadString(message::ReplacePdfFormat);
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, PathAsDialogText(path));
    if (win::MessageBox(this, text, Title(), win::BoxButtons::YesNo, win::BoxIcon::Question) == win::ButtonChoice::Yes)
        return true;
    SetFocusItem(PdfPath);
    return false;
}

bool PrintDialog::Accept(bool forPrinting) {
    const int copies = NumberOf(GetItemText(Copies, MaxNumberLength), -1);
    if (copies < 1 || copies > MaxCopies) return Refuse(message::BadCopies, Copies);
    PageRange range = PageRange::All;
    int from = 1;
    int to = 0;
    if (IsDlgButtonChecked(RangeSelection)) range = PageRange::Selection;
    if (IsDlgButtonChecked(RangePages)) {
        range = PageRange::Pages;
        from = NumberOf(GetItemText(FromPage, MaxNumberLength), 1);
        to = NumberOf(GetItemText(ToPage, MaxNumberLength), 0);
        if (from < 1 || to < 0 || (to != 0 && to < from)) return Refuse(message::BadPageRange, FromPage);
    }
    PrinterInfo& printer = choice_.printers[shown_];
    // A name typed without its folder goes into the current directory (the
    // start directory), and the user is told the whole path.
    if (forPrinting && printer.toFile && !printer.path.empty()) {
        std::error_code error;
        const std::filesystem::path whole = std::filesystem::absolute(printer.path, error);
        if (!error) printer.path = whole.lexically_normal().string();
    }
    // A preview writes nothing: the path is asked about when it is printed.
    if (forPrinting && printer.toFile && printer.path.empty()) return Refuse(message::NoPdfPath, PdfPath);
    if (forPrinting && printer.toFile && !AcceptPdfPath(printer.path)) return false;
    choice_.printer = shown_;
    choice_.range = range;
    choice_.fromPage = from;
    choice_.toPage = to;
    choice_.copies = copies;
    choice_.collate = IsDlgButtonChecked(Collate);
    choice_.sheet = Combo(SheetList).GetCurSel() == 1 ? Sheet::A4 : Sheet::Letter;
    return true;
}

void PrintDialog::Ok() {
    if (Accept(true)) EndDialog(win::IdOk);
}

}  // namespace printing
