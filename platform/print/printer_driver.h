#pragma once
// The seam between the printer object and the printers: the desktop's
// printers and PDF files (qt/), or the recording printer of scripted runs and
// tests (recording/). A driver lists its printers and starts jobs; a job is
// driven page by page and reports failures as values.
//
//   std::unique_ptr<PrintJob> job; PrintError e = driver.StartJob(request, title, job);
//   job->StartPage(1); draw on job->Context(); job->EndPage(); ... job->EndJob();
//
// A job's context is valid from StartJob until the job ends; between pages it
// measures but its drawing goes nowhere. Abort ends a job without finishing
// it (a partial PDF is removed, a spooled job is cancelled).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/print_error.h"
#include "platform/print/printer_context.h"

namespace printing {

struct PrinterInfo {
    std::string name;       // "Recording Printer", "HP_LaserJet_4", "PDF file"
    std::string port;       // "LPT1:", the printer's location; "FILE:" for a PDF file
    bool toFile = false;    // writes a PDF file at `path`
    std::string path;       // the PDF file's host path; empty for other printers
    friend bool operator==(const PrinterInfo&, const PrinterInfo&) = default;
};

// "name on port", as the print dialog and the abort dialog show a printer.
std::string PrinterDescription(const PrinterInfo& printer);

// The sheet the pages are printed on. Label stocks come on Letter sheets;
// listings go on the sheet of the user's country.
enum class Sheet { Letter, A4 };
// What a printout puts on its sheets, for the sheet offered first.
enum class SheetUse { Labels, Listing };

struct JobRequest {
    PrinterInfo printer;
    int copies = 1;
    bool collate = false;
    Sheet sheet = Sheet::Letter;
};

class PrintJob {
public:
    virtual ~PrintJob() = default;
    // Begins a page; `page` is the printout's page number.
    virtual PrintError StartPage(int page) = 0;
    virtual PrinterContext& Context() = 0;
    virtual PrintError EndPage() = 0;
    // Finishes the document.
    virtual PrintError EndJob() = 0;
    // Ends the job unfinished; nothing of it is kept.
    virtual void Abort() = 0;
};

class PrinterDriver {
public:
    virtual ~PrinterDriver() = default;
    // The printers to choose from, never empty: a driver without printers
    // still offers its PDF file.
    virtual std::vector<PrinterInfo> Printers(std::string_view title) = 0;
    // The index in Printers of the system's default printer.
    virtual std::size_t DefaultPrinter(const std::vector<PrinterInfo>& printers) = 0;
    // Starts a job under the title; on success `job` holds it. A job
    // counts as printed only when EndJob returns None: a PDF file is then
    // whole under its name (it is written under another and renamed).
    virtual PrintError StartJob(const JobRequest& request, std::string_view title, std::unique_ptr<PrintJob>& job) = 0;
    // Starts a preview of what the request would print: its pages measure
    // and are laid out as the printer's, and EndJob shows them to the user
    // (until the user closes the preview); nothing reaches paper or a file.
    virtual PrintError StartPreview(const JobRequest& request, std::string_view title,
                                    std::unique_ptr<PrintJob>& job) = 0;
    // The sheet for a use when the user has chosen none yet.
    virtual Sheet DefaultSheet(SheetUse use) = 0;
    // Opens a written PDF file in the desktop's viewer.
    virtual void ShowFile(const std::string& path) = 0;
};

// The driver in force: the recording printer until another is installed.
PrinterDriver& CurrentPrinterDriver();
// Installs a driver (nullptr puts the recording printer back); returns the
// previous one (nullptr for the built-in recording printer).
std::unique_ptr<PrinterDriver> InstallPrinterDriver(std::unique_ptr<PrinterDriver> driver);

}  // namespace printing
