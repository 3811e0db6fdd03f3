#include "platform/print/recording/recording_printer.h"

#include "platform/print/sheet_settings.h"
#include "platform/win/process.h"
#include "platform/win/script/transcript.h"

namespace printing {
namespace {

class RecordingContext : public PrinterContext {
public:
    RecordingContext(RecordingPrinterDriver& driver, Sheet sheet) : driver_(driver), sheet_(sheet) {}

    Resolution PixelsPerInch() const override {
        return {RecordingPrinterDriver::DotsPerInch, RecordingPrinterDriver::DotsPerInch};
    }
    win::Size PrintableArea() const override {
        if (sheet_ == Sheet::A4) return {RecordingPrinterDriver::A4PageWidth, RecordingPrinterDriver::A4PageHeight};
        return {RecordingPrinterDriver::PageWidth, RecordingPrinterDriver::PageHeight};
    }
    win::TextMetrics GetTextMetrics() const override { return RecordingPrinterDriver::FontMetrics(); }
    int TextWidth(std::string_view text) const override {
        return static_cast<int>(text.size()) * RecordingPrinterDriver::CharacterWidth;
    }
    void TextOut(win::Point at, std::string_view text) override {
        if (page_ == 0) return;  // between pages nothing reaches paper
        driver_.Write("print text page=" + std::to_string(page_) + " x=" + std::to_string(at.x) +
                      " y=" + std::to_string(at.y) + " " + win::script::Quote(text));
    }

    void SetPage(int page) { page_ = page; }

private:
    RecordingPrinterDriver& driver_;
    Sheet sheet_;
    int page_ = 0;
};

class RecordingJob : public PrintJob {
public:
    RecordingJob(RecordingPrinterDriver& driver, Sheet sheet, bool failsOnFirstPage, bool preview)
        : driver_(driver), context_(driver, sheet), failsOnFirstPage_(failsOnFirstPage), preview_(preview) {}

    PrintError StartPage(int page) override {
        context_.SetPage(page);
        driver_.Write("print page " + std::to_string(page));
        return PrintError::None;
    }
    PrinterContext& Context() override { return context_; }
    PrintError EndPage() override {
        context_.SetPage(0);
        return failsOnFirstPage_ ? PrintError::General : PrintError::None;
    }
    PrintError EndJob() override {
        driver_.Write(preview_ ? "print preview end" : "print end");
        return PrintError::None;
    }
    void Abort() override { driver_.Write(preview_ ? "print preview end" : "print abort"); }

private:
    RecordingPrinterDriver& driver_;
    RecordingContext context_;
    bool failsOnFirstPage_;
    bool preview_;
};

}  // namespace

const char* const RecordingPrinterDriver::PrinterName = "Recording Printer";
const char* const RecordingPrinterDriver::FailingPrinterName = "Failing Printer";

win::TextMetrics RecordingPrinterDriver::FontMetrics() {
    win::TextMetrics metrics;
    metrics.height = 50;
    metrics.ascent = 40;
    metrics.descent = 10;
    metrics.internalLeading = 8;
    metrics.externalLeading = 2;
    metrics.averageCharWidth = CharacterWidth;
    metrics.maxCharWidth = CharacterWidth;
    return metrics;
}

std::vector<PrinterInfo> RecordingPrinterDriver::Printers(std::string_view) {
    return {{PrinterName, "LPT1:", false, {}}, {FailingPrinterName, "LPT2:", false, {}}};
}

std::size_t RecordingPrinterDriver::DefaultPrinter(const std::vector<PrinterInfo>&) { return 0; }

PrintError RecordingPrinterDriver::StartJob(const JobRequest& request, std::string_view title,
                                            std::unique_ptr<PrintJob>& job) {
    std::string line = "print start title=" + win::script::Quote(title) +
                       " printer=" + win::script::Quote(PrinterDescription(request.printer));
    if (request.copies > 1)
        line += " copies=" + std::to_string(request.copies) + " collate=" + (request.collate ? "1" : "0");
    if (request.sheet != Sheet::Letter) line += " sheet=" + SheetName(request.sheet);
    Write(line);
    job = std::make_unique<RecordingJob>(*this, request.sheet, request.printer.name == FailingPrinterName, false);
    return PrintError::None;
}

PrintError RecordingPrinterDriver::StartPreview(const JobRequest& request, std::string_view title,
                                                std::unique_ptr<PrintJob>& job) {
    std::string line = "print preview title=" + win::script::Quote(title) +
                       " printer=" + win::script::Quote(PrinterDescription(request.printer));
    if (request.sheet != Sheet::Letter) line += " sheet=" + SheetName(request.sheet);
    Write(line);
    job = std::make_unique<RecordingJob>(*this, request.sheet, false, true);
    return PrintError::None;
}

Sheet RecordingPrinterDriver::DefaultSheet(SheetUse) { return Sheet::Letter; }

void RecordingPrinterDriver::ShowFile(const std::string& path) { Write("print view " + win::script::Quote(path)); }

void RecordingPrinterDriver::Write(const std::string& line) {
    lines_.push_back(line);
    win::TranscriptNote(line);
}

}  // namespace printing
