#pragma once
// The recording printer: the driver of scripted runs and tests. It prints on
// no paper; every job writes transcript lines (win::TranscriptNote) and keeps
// them for the test (Lines):
//
//   print start title="Diskwright: List" printer="Recording Printer on LPT1:"
//   print start title="..." printer="..." copies=2 collate=1    (more than one copy)
//   print page 1
//   print text page=1 x=15 y=300 "Lib: Games, old ones"
//   print end                     the job finished
//   print abort                   the job was cancelled or failed
//   print start ... sheet=A4      on A4 sheets (Letter says nothing)
//   print preview title="..." printer="..."   a preview: its pages follow as
//   print preview end                          a job's, and nothing is printed
//   print view "/path/X.pdf"      a written file opened in the viewer
//
// Its measures are fixed, so that tests can check positions to the dot:
// 300 dots per inch in both directions; a printable area of 2400 x 3150 dots
// (a Letter sheet less a quarter inch all round; 2330 x 3358 on A4); a fixed-pitch font of 12
// points: height 50, ascent 40, descent 10, internal leading 8, external
// leading 2, every character 30 dots wide (average and maximum), so a text is
// 30 dots per character wide.
//
// Printers: "Recording Printer" on "LPT1:" (the default) and "Failing
// Printer" on "LPT2:", whose first page fails when it ends ("Error
// encountered during print.").

#include <string>
#include <vector>

#include "platform/print/printer_driver.h"

namespace printing {

class RecordingPrinterDriver : public PrinterDriver {
public:
    static constexpr int DotsPerInch = 300;
    static constexpr int PageWidth = 2400;
    static constexpr int PageHeight = 3150;
    static constexpr int A4PageWidth = 2330;
    static constexpr int A4PageHeight = 3358;
    static constexpr int CharacterWidth = 30;
    static win::TextMetrics FontMetrics();
    static const char* const PrinterName;
    static const char* const FailingPrinterName;

    std::vector<PrinterInfo> Printers(std::string_view title) override;
    std::size_t DefaultPrinter(const std::vector<PrinterInfo>& printers) override;
    PrintError StartJob(const JobRequest& request, std::string_view title, std::unique_ptr<PrintJob>& job) override;
    PrintError StartPreview(const JobRequest& request, std::string_view title,
                            std::unique_ptr<PrintJob>& job) override;
    Sheet DefaultSheet(SheetUse use) override;
    void ShowFile(const std::string& path) override;

    // Every line the driver's jobs wrote, oldest first.
    const std::vector<std::string>& Lines() const { return lines_; }
    void ClearLines() { lines_.clear(); }
    void Write(const std::string& line);

private:
    std::vector<std::string> lines_;
};

}  // namespace printing
