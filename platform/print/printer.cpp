#include "platform/print/printer.h"

#include <memory>

#include "platform/print/abort_dialog.h"
#include "platform/print/pdf_path.h"
#include "platform/print/print_messages.h"
#include "platform/print/sheet_settings.h"
#include "platform/win/message_box.h"
#include "platform/win/process.h"
#include "platform/win/resources.h"

namespace printing {
namespace {

// The context of a page the user did not ask for: it measures like the
// printer's and prints nothing.
class DiscardingContext : public PrinterContext {
public:
    explicit DiscardingContext(PrinterContext& printer) : printer_(printer) {}
    Resolution PixelsPerInch() const override { return printer_.PixelsPerInch(); }
    win::Size PrintableArea() const override { return printer_.PrintableArea(); }
    win::TextMetrics GetTextMetrics() const override { return printer_.GetTextMetrics(); }
    int TextWidth(std::string_view text) const override { return printer_.TextWidth(text); }
    void TextOut(win::Point, std::string_view) override {}
    bool FitFontToPitch(int pitch) override { return printer_.FitFontToPitch(pitch); }

private:
    PrinterContext& printer_;
};

// The parent is disabled while the job runs, so that only the abort dialog
// takes the user's input.
class DisabledWhilePrinting {
public:
    explicit DisabledWhilePrinting(win::Window* window) : window_(window) {
        if (window_ && window_->Exists() && window_->IsEnabled()) window_->EnableWindow(false);
        else window_ = nullptr;
    }
    ~DisabledWhilePrinting() {
        if (window_ && window_->Exists()) window_->EnableWindow(true);
    }
    DisabledWhilePrinting(const DisabledWhilePrinting&) = delete;
    DisabledWhilePrinting& operator=(const DisabledWhilePrinting&) = delete;

private:
    win::Window* window_;
};

bool BeyondChosenPages(const PrintChoice& choice, int page) {
    return choice.range == PageRange::Pages && choice.toPage != 0 && page > choice.toPage;
}

bool BeforeChosenPages(const PrintChoice& choice, int page) {
    return choice.range == PageRange::Pages && page < choice.fromPage;
}

}  // namespace

void ReportPrintError(win::Window* owner, const std::string& title, PrintError error) {
    std::string text = win::LoadString(message::NotPrintedFormat);
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, title);
    const auto reasonAt = text.find("%s", text.find(title) + title.size());
    if (reasonAt != std::string::npos) text.replace(reasonAt, 2, PrintErrorText(error));
    win::MessageBeep();
    win::MessageBox(owner, text, win::LoadString(message::CaptionPrintError), win::BoxButtons::Ok,
                    win::BoxIcon::Stop);
}

Printer::Printer(PrinterDriver& driver) : driver_(driver) {}

PrintError Printer::PrintPages(PrintJob& job, Printout& printout, const PrintChoice* range, AbortDialog* abortDialog,
                               int& pagesPrinted, bool& wholePrintout) {
    PrintError error = PrintError::None;
    PrinterContext& printer = job.Context();
    DiscardingContext nowhere(printer);
    printout.pageSize_ = printer.PrintableArea();
    bool leftOut = false;
    int page = 1;
    for (; error == PrintError::None && !(range && BeyondChosenPages(*range, page)) && printout.HasPage(page);
         ++page) {
        if (range && BeforeChosenPages(*range, page)) {
            printout.context_ = &nowhere;
            printout.PrintPage(page);
            leftOut = true;
            continue;
        }
        error = job.StartPage(page);
        if (error != PrintError::None) break;
        if (abortDialog && abortDialog->Exists()) abortDialog->ShowPage(page);
        printout.context_ = &printer;
        printout.PrintPage(page);
        error = job.EndPage();
        if (error == PrintError::None) ++pagesPrinted;
        if (abortDialog && abortDialog->Exists()) win::DispatchWaitingFor(*abortDialog);
        if (error == PrintError::None && abortDialog && abortDialog->UserAborted()) error = PrintError::Canceled;
    }
    printout.context_ = nullptr;
    // A range past the end would end the job with no page: an empty file or
    // a blank sheet, and a label queue cleared for labels never printed.
    if (error == PrintError::None && range && range->range == PageRange::Pages && pagesPrinted == 0)
        error = PrintError::NoPageInRange;
    // A range that ended before the printout did left its later pages out.
    const bool reachedEnd = error == PrintError::None && !leftOut && !printout.HasPage(page);
    if (error == PrintError::None) error = job.EndJob();
    else job.Abort();
    wholePrintout = reachedEnd && error == PrintError::None;
    return error;
}

void Printer::ShowPreview(win::Window* parent, Printout& printout) {
    std::unique_ptr<PrintJob> job;
    const JobRequest request{choice_.Chosen(), 1, false, choice_.sheet};
    PrintError error = driver_.StartPreview(request, printout.Title(), job);
    if (error == PrintError::None && !job) error = PrintError::General;
    int pages = 0;
    bool whole = false;
    if (error == PrintError::None) error = PrintPages(*job, printout, nullptr, nullptr, pages, whole);
    if (error != PrintError::None) ReportPrintError(parent, printout.Title(), error);
}

PrintResult Printer::Print(win::Window* parent, Printout& printout, Prompt prompt) {
    PrintResult result;
    choice_ = PrintChoice{};
    choice_.printers = driver_.Printers(printout.Title());
    if (choice_.printers.empty()) {
        result.outcome = PrintResult::Outcome::Failed;
        result.error = PrintError::General;
        ReportPrintError(parent, printout.Title(), result.error);
        return result;
    }
    choice_.printer = driver_.DefaultPrinter(choice_.printers);
    if (choice_.printer >= choice_.printers.size()) choice_.printer = 0;
    const PageInfo pages = printout.GetPageInfo();
    choice_.sheet = RememberedSheet(pages.use).value_or(driver_.DefaultSheet(pages.use));
    if (prompt == Prompt::Dialog) {
        choice_.canPreview = printout.Restart();
        for (;;) {
            PrintDialog dialog(parent, choice_, pages);
            const int chosen = dialog.Execute();
            if (chosen == PrintDialog::PreviewResult) {
                ShowPreview(parent, printout);
                // What the preview took of the printout is given back.
                choice_.canPreview = printout.Restart();
                if (choice_.canPreview) continue;
                result.outcome = PrintResult::Outcome::Declined;
                return result;
            }
            if (chosen != win::IdOk) {
                result.outcome = PrintResult::Outcome::Declined;
                return result;
            }
            break;
        }
        RememberSheet(pages.use, choice_.sheet);
    }

    std::unique_ptr<PrintJob> job;
    const JobRequest request{choice_.Chosen(), choice_.copies, choice_.collate, choice_.sheet};
    PrintError error = driver_.StartJob(request, printout.Title(), job);
    if (error == PrintError::None && !job) error = PrintError::General;
    if (error == PrintError::None) {
        DisabledWhilePrinting disabled(parent);
        AbortDialog abortDialog(parent, printout.Title(), PrinterDescription(choice_.Chosen()));
        abortDialog.Create();
        error = PrintPages(*job, printout, &choice_, &abortDialog, result.pagesPrinted, result.wholePrintout);
        if (abortDialog.Exists()) abortDialog.Destroy();
    }
    if (error != PrintError::None) {
        result.outcome = PrintResult::Outcome::Failed;
        result.error = error;
        ReportPrintError(parent, printout.Title(), error);
        return result;
    }
    if (request.printer.toFile) OfferWrittenFile(parent, printout.Title(), request.printer.path);
    return result;
}

void Printer::OfferWrittenFile(win::Window* parent, const std::string& title, const std::string& path) {
    std::string text = win::LoadString(message::PdfWrittenFormat);
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, PathAsDialogText(path));
    if (win::MessageBox(parent, text, title, win::BoxButtons::YesNo, win::BoxIcon::Information) ==
        win::ButtonChoice::Yes)
        driver_.ShowFile(path);
}

}  // namespace printing
