#pragma once
// PrintOptionDlg (template PRINTOPTIONDLG, caption "Print Options"): where a
// listing goes (File 105, for the editor, or Printer 104), what it holds (the
// list's lines only, List Box 106, or their subordinates too, 107), which
// lines (All 109 or Selected 110), and the listing file's name (edit 101, at
// most 8 characters, upper case; empty gives DWTEMP.LST). Ok writes the
// listing into the start directory, then prints it (and deletes it) or opens
// it in the editor.

#include <string>

#include "platform/win/dialog.h"
#include "print/list_kind.h"
#include "print/listing_writer.h"

namespace print {

namespace print_options {
inline constexpr win::ControlId FileName = 101;
inline constexpr win::ControlId ToPrinter = 104;
inline constexpr win::ControlId ToFile = 105;
inline constexpr win::ControlId ListBoxOnly = 106;
inline constexpr win::ControlId Subordinates = 107;
inline constexpr win::ControlId AllLines = 109;
inline constexpr win::ControlId SelectedLines = 110;
inline constexpr std::size_t NameLimit = 8;
inline constexpr const char* TemporaryName = "DWTEMP.LST";
}  // namespace print_options

class PrintOptionDlg : public win::Dialog {
public:
    PrintOptionDlg(win::Dialog& opener, ListKind kind, ListingSource source);

protected:
    void SetupWindow() override;
    void Ok() override;
    void Cancel() override;

private:
    // The lines of the opener's list the listing covers.
    std::vector<ListingLine> ListedLines(bool selectedOnly);
    void Output(const std::string& path, const std::string& fileName, bool toPrinter);
    void Finish(int result);

    win::Dialog& opener_;
    ListKind kind_;
    ListingSource source_;
};

}  // namespace print
