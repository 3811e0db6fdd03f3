#include "platform/print/print_dialog.h"

#include <charconv>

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
}

void PrintDialog::ShowPrinter() {
    if (choice_.printers.empty()) return;
    const PrinterInfo& printer = choice_.printers[shown_];
    SetItemText(PrinterName, PrinterDescription(printer));
    SetItemText(PdfPath, printer.toFile ? printer.path : "");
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
        if (printer.toFile) printer.path = Edit(PdfPath).TextUpTo(MaxPathLength);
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

void PrintDialog::Ok() {
    const int copies = NumberOf(GetItemText(Copies, MaxNumberLength), -1);
    if (copies < 1 || copies > MaxCopies) {
        Refuse(message::BadCopies, Copies);
        return;
    }
    PageRange range = PageRange::All;
    int from = 1;
    int to = 0;
    if (IsDlgButtonChecked(RangeSelection)) range = PageRange::Selection;
    if (IsDlgButtonChecked(RangePages)) {
        range = PageRange::Pages;
        from = NumberOf(GetItemText(FromPage, MaxNumberLength), 1);
        to = NumberOf(GetItemText(ToPage, MaxNumberLength), 0);
        if (from < 1 || to < 0 || (to != 0 && to < from)) {
            Refuse(message::BadPageRange, FromPage);
            return;
        }
    }
    if (choice_.printers[shown_].toFile && choice_.printers[shown_].path.empty()) {
        Refuse(message::NoPdfPath, PdfPath);
        return;
    }
    choice_.printer = shown_;
    choice_.range = range;
    choice_.fromPage = from;
    choice_.toPage = to;
    choice_.copies = copies;
    choice_.collate = IsDlgButtonChecked(Collate);
    EndDialog(win::IdOk);
}

}  // namespace printing
