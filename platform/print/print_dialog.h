#pragma once
// The print dialog (template DWPRINTDIALOG, caption "Print"): which printer,
// which pages, how many copies, whether they are collated and on which sheet
// (115: Letter or A4). It shows the chosen printer as "name on port" (102),
// the printers to choose from (113) and, while the PDF file is chosen, the
// file's path (114), which the user may change. OK takes a PDF path only
// when it ends in ".pdf", names no folder, link or device, lies in a folder
// that exists and, when a file of that name exists, the user agreed to
// replace it. Preview (116) ends the dialog with PreviewResult after the
// same checks but those of the path, for the printer object to show the pages and come back. The
// dialog has no printer set-up of its own.
//
//   PrintChoice choice{printers, driver.DefaultPrinter(printers)};
//   PrintDialog dialog(parent, choice, printout.GetPageInfo());
//   if (dialog.Execute() == win::IdOk) ... choice holds what the user chose

#include <cstddef>
#include <vector>

#include "platform/print/printer_driver.h"
#include "platform/print/printout.h"
#include "platform/win/dialog.h"

namespace printing {

enum class PageRange { All, Selection, Pages };

struct PrintChoice {
    std::vector<PrinterInfo> printers;
    std::size_t printer = 0;  // index in printers
    PageRange range = PageRange::All;
    int fromPage = 1;
    int toPage = 0;           // with Pages: 0 prints to the end
    int copies = 1;
    bool collate = false;
    Sheet sheet = Sheet::Letter;
    bool canPreview = false;  // the printout can be shown before it is printed

    const PrinterInfo& Chosen() const { return printers.at(printer); }
};

inline constexpr int MaxCopies = 999;

class PrintDialog : public win::Dialog {
public:
    // `choice` is shown and, on OK, changed to what the user chose.
    PrintDialog(win::Window* parent, PrintChoice& choice, const PageInfo& pages);

    static constexpr win::ControlId PrinterName = 102;
    static constexpr win::ControlId RangeAll = 103;
    static constexpr win::ControlId RangeSelection = 104;
    static constexpr win::ControlId RangePages = 105;
    static constexpr win::ControlId FromPage = 107;
    static constexpr win::ControlId ToPage = 109;
    static constexpr win::ControlId Copies = 111;
    static constexpr win::ControlId Collate = 112;
    static constexpr win::ControlId PrinterList = 113;
    static constexpr win::ControlId PdfPath = 114;
    static constexpr win::ControlId SheetList = 115;
    static constexpr win::ControlId Preview = 116;
    // What Execute returns when the user asked for the preview.
    static constexpr int PreviewResult = Preview;

protected:
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;

private:
    void ShowPrinter();
    bool Refuse(win::StringId message, win::ControlId focus);
    // Takes what the dialog shows into the choice; false (told) when
    // something must be typed again. The PDF path is checked for printing
    // only.
    bool Accept(bool forPrinting);
    bool AcceptPdfPath(const std::string& path);

    PrintChoice& choice_;
    PageInfo pages_;
    std::size_t shown_ = 0;
};

}  // namespace printing
