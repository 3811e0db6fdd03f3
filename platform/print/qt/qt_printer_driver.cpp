#include "platform/print/qt/qt_printer_driver.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/print/print_messages.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/resources.h"

namespace printing::qt {
namespace {

constexpr int PdfDotsPerInch = 300;
constexpr int FontPoints = 12;

QFont PrinterFont() {
    QFont font(QStringLiteral("Courier"), FontPoints);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

class QtContext : public PrinterContext {
public:
    QtContext(QPrinter& printer, QPainter& painter) : printer_(printer), painter_(painter) {}

    Resolution PixelsPerInch() const override { return {printer_.logicalDpiX(), printer_.logicalDpiY()}; }
    win::Size PrintableArea() const override { return {printer_.width(), printer_.height()}; }
    win::TextMetrics GetTextMetrics() const override {
        const QFontMetrics metrics(painter_.font(), &printer_);
        win::TextMetrics result;
        result.height = metrics.height();
        result.ascent = metrics.ascent();
        result.descent = metrics.descent();
        // The font's own leading above its letters: the cell less the em.
        const int em = static_cast<int>(std::lround(FontPoints * printer_.logicalDpiY() / 72.0));
        result.internalLeading = result.height > em ? result.height - em : 0;
        result.externalLeading = metrics.leading() > 0 ? metrics.leading() : 0;
        result.averageCharWidth = metrics.averageCharWidth();
        result.maxCharWidth = metrics.maxWidth();
        return result;
    }
    int TextWidth(std::string_view text) const override {
        return QFontMetrics(painter_.font(), &printer_).horizontalAdvance(win::qt::ToQString(text));
    }
    void TextOut(win::Point at, std::string_view text) override {
        if (!onPage_ || text.empty()) return;
        const QFontMetrics metrics(painter_.font(), &printer_);
        painter_.drawText(QPoint(at.x, at.y + metrics.ascent()), win::qt::ToQString(text));
    }

    void SetOnPage(bool onPage) { onPage_ = onPage; }

private:
    QPrinter& printer_;
    QPainter& painter_;
    bool onPage_ = false;
};

class QtJob : public PrintJob {
public:
    QtJob(std::unique_ptr<QPrinter> printer, std::string pdfPath)
        : printer_(std::move(printer)), context_(*printer_, painter_), pdfPath_(std::move(pdfPath)) {}

    bool Begin() {
        if (!painter_.begin(printer_.get())) return false;
        painter_.setFont(PrinterFont());
        painter_.setPen(Qt::black);
        return true;
    }

    PrintError StartPage(int) override {
        // The painter opens the first page itself.
        if (pagesStarted_++ > 0 && !printer_->newPage()) return PrintError::General;
        context_.SetOnPage(true);
        return PrintError::None;
    }
    PrinterContext& Context() override { return context_; }
    PrintError EndPage() override {
        context_.SetOnPage(false);
        return printer_->printerState() == QPrinter::Error ? PrintError::General : PrintError::None;
    }
    PrintError EndJob() override {
        if (!painter_.end()) return PrintError::General;
        if (printer_->printerState() == QPrinter::Aborted) return PrintError::SpoolerAbort;
        if (printer_->printerState() == QPrinter::Error) return PrintError::General;
        return PrintError::None;
    }
    void Abort() override {
        if (pdfPath_.empty()) printer_->abort();
        if (painter_.isActive()) painter_.end();
        if (!pdfPath_.empty()) {
            std::error_code ignored;
            std::filesystem::remove(pdfPath_, ignored);
        }
    }

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QtContext context_;
    std::string pdfPath_;
    int pagesStarted_ = 0;
};

class QtPrinterDriver : public PrinterDriver {
public:
    std::vector<PrinterInfo> Printers(std::string_view title) override {
        std::vector<PrinterInfo> printers;
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
            const QString location = info.location();
            printers.push_back({win::qt::ToBytes(info.printerName()),
                                location.isEmpty() ? std::string("CUPS") : win::qt::ToBytes(location), false, {}});
        }
        // The port the era gave printing to a file; the path is the dialog's edit.
        printers.push_back({win::LoadString(message::PdfPrinterName), "FILE:", true,
                            typedPdfPath_.empty() ? DefaultPdfPath(title) : typedPdfPath_});
        return printers;
    }

    std::size_t DefaultPrinter(const std::vector<PrinterInfo>& printers) override {
        const std::string name = win::qt::ToBytes(QPrinterInfo::defaultPrinterName());
        for (std::size_t i = 0; i < printers.size(); ++i)
            if (!printers[i].toFile && !name.empty() && printers[i].name == name) return i;
        return printers.empty() ? 0 : printers.size() - 1;
    }

    PrintError StartJob(const JobRequest& request, std::string_view title, std::unique_ptr<PrintJob>& job) override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        std::string pdfPath;
        if (request.printer.toFile) {
            pdfPath = request.printer.path;
            // The title's own file is offered again by name; only a path
            // the user typed is kept for the other printouts.
            typedPdfPath_ = pdfPath == DefaultPdfPath(title) ? std::string() : pdfPath;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(pdfPath));
            printer->setResolution(PdfDotsPerInch);
        } else {
            printer->setPrinterName(win::qt::ToQString(request.printer.name));
        }
        printer->setDocName(win::qt::ToQString(title));
        printer->setCopyCount(request.copies);
        printer->setCollateCopies(request.collate);
        printer->setFullPage(false);
        auto qtJob = std::make_unique<QtJob>(std::move(printer), pdfPath);
        if (!qtJob->Begin()) return PrintError::General;
        job = std::move(qtJob);
        return PrintError::None;
    }

private:
    // In the current directory, the program's start directory.
    static std::string DefaultPdfPath(std::string_view title) {
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        return (error ? std::filesystem::path(PdfFileName(title)) : here / PdfFileName(title)).string();
    }

    std::string typedPdfPath_;
};

}  // namespace

std::string PdfFileName(std::string_view title) {
    std::string name;
    bool gap = false;
    for (const char c : title) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty()) name += '-';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return (name.empty() ? std::string("print") : name) + ".pdf";
}

std::unique_ptr<PrinterDriver> MakeQtPrinterDriver() { return std::make_unique<QtPrinterDriver>(); }

}  // namespace printing::qt
