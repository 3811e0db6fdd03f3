#include "platform/print/qt/qt_printer_driver.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include "platform/hostfile/whole_file.h"
#include "platform/print/print_messages.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/resources.h"
#include "platform/win/process.h"
#include "platform/win/script/transcript.h"

namespace printing::qt {
namespace {

constexpr int PdfDotsPerInch = 300;
constexpr int FontPoints = 12;
constexpr int SmallestFontPixels = 8;
// A PDF page keeps the quarter inch all round that printers keep.
constexpr double PdfMarginMillimetres = 6.35;

// The printer's fixed-pitch default font, 12 points at the device's
// resolution, or smaller where a label asked for it.
QFont PrinterFont(int pixels) {
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixels);
    return font;
}

int DefaultFontPixels(int dotsPerInch) { return static_cast<int>(std::lround(FontPoints * dotsPerInch / 72.0)); }

QPageSize PageSizeOf(Sheet sheet) { return QPageSize(sheet == Sheet::A4 ? QPageSize::A4 : QPageSize::Letter); }

QPageLayout PdfPageLayout(Sheet sheet) {
    const QMarginsF margins(PdfMarginMillimetres, PdfMarginMillimetres, PdfMarginMillimetres, PdfMarginMillimetres);
    return QPageLayout(PageSizeOf(sheet), QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

// One text of a page, kept until the page is painted.
struct Drawn {
    QPoint baseline;
    QString text;
    int fontPixels;
};
using Page = std::vector<Drawn>;

// Measures with the device's font at the device's resolution and collects
// what is drawn, page by page.
class QtContext : public PrinterContext {
public:
    explicit QtContext(QPaintDevice& device, win::Size area)
        : device_(device), area_(area), defaultPixels_(DefaultFontPixels(device.logicalDpiY())),
          pixels_(defaultPixels_) {}

    Resolution PixelsPerInch() const override { return {device_.logicalDpiX(), device_.logicalDpiY()}; }
    win::Size PrintableArea() const override { return area_; }
    win::TextMetrics GetTextMetrics() const override {
        const QFontMetrics metrics = Metrics();
        // The font's own ascent and descent, rounded up to whole units: a
        // line then never reaches into the next by a fraction of a unit.
        const QFontMetricsF exact(PrinterFont(pixels_), &device_);
        win::TextMetrics result;
        result.ascent = static_cast<int>(std::ceil(exact.ascent()));
        result.descent = static_cast<int>(std::ceil(exact.descent()));
        result.height = result.ascent + result.descent;
        // The font's own leading above its letters: the cell less the em.
        result.internalLeading = result.height > pixels_ ? result.height - pixels_ : 0;
        result.externalLeading = metrics.leading() > 0 ? metrics.leading() : 0;
        result.averageCharWidth = metrics.averageCharWidth();
        result.maxCharWidth = metrics.maxWidth();
        return result;
    }
    int TextWidth(std::string_view text) const override {
        return Metrics().horizontalAdvance(win::qt::ToQString(text));
    }
    void TextOut(win::Point at, std::string_view text) override {
        if (!page_ || text.empty()) return;
        page_->push_back({QPoint(at.x, at.y + GetTextMetrics().ascent), win::qt::ToQString(text), pixels_});
    }
    bool FitFontToPitch(int pitch) override {
        for (int pixels = defaultPixels_; pixels >= SmallestFontPixels; --pixels) {
            pixels_ = pixels;
            const win::TextMetrics metrics = GetTextMetrics();
            if (metrics.height + metrics.externalLeading <= pitch) return true;
        }
        pixels_ = defaultPixels_;
        return false;
    }

    void SetPage(Page* page) { page_ = page; }

private:
    QFontMetrics Metrics() const { return QFontMetrics(PrinterFont(pixels_), &device_); }

    QPaintDevice& device_;
    win::Size area_;
    int defaultPixels_;
    int pixels_;
    Page* page_ = nullptr;
};

void Paint(QPainter& painter, const Page& page) {
    int pixels = 0;
    for (const Drawn& drawn : page) {
        if (drawn.fontPixels != pixels) {
            pixels = drawn.fontPixels;
            painter.setFont(PrinterFont(pixels));
        }
        painter.drawText(drawn.baseline, drawn.text);
    }
}

win::Size AreaOf(QPagedPaintDevice& device) { return {device.width(), device.height()}; }

// The bytes written whole (never half a file in place of an earlier one).
PrintError WriteWhole(const std::string& path, const QByteArray& bytes) {
    const int failure = hostfile::WriteWholeFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (failure == 0) return PrintError::None;
    return failure == ENOSPC || failure == EDQUOT ? PrintError::OutOfDisk : PrintError::General;
}

// A job's pages, collected; how they are put out is the kind of job's.
class CollectingJob : public PrintJob {
public:
    PrintError StartPage(int) override {
        pages_.emplace_back();
        context().SetPage(&pages_.back());
        return PrintError::None;
    }
    PrinterContext& Context() override { return context(); }
    PrintError EndPage() override {
        context().SetPage(nullptr);
        return PrintError::None;
    }
    void Abort() override { pages_.clear(); }

protected:
    virtual QtContext& context() = 0;
    std::vector<Page> pages_;
};

// A PDF file: the pages are painted once the last has been drawn, each copy
// in turn (collated: the whole document again; else each page again), into
// memory, and the bytes then written whole.
class PdfJob : public CollectingJob {
public:
    PdfJob(const JobRequest& request, std::string_view title)
        : path_(request.printer.path), copies_(request.copies < 1 ? 1 : request.copies), collate_(request.collate),
          writer_(MakeWriter(buffer_, request.sheet, title)), context_(*writer_, AreaOf(*writer_)) {}

    PrintError EndJob() override {
        if (!buffer_.open(QIODevice::WriteOnly)) return PrintError::OutOfMemory;
        {
            QPainter painter;
            if (!painter.begin(writer_.get())) return PrintError::General;
            painter.setPen(Qt::black);
            bool first = true;
            const auto paint = [&](const Page& page) {
                if (!first && !writer_->newPage()) return false;
                first = false;
                Paint(painter, page);
                return true;
            };
            bool ok = true;
            if (collate_) {
                for (int copy = 0; ok && copy < copies_; ++copy)
                    for (const Page& page : pages_) ok = ok && paint(page);
            } else {
                for (const Page& page : pages_)
                    for (int copy = 0; ok && copy < copies_; ++copy) ok = ok && paint(page);
            }
            if (!painter.end() || !ok) return PrintError::General;
        }
        buffer_.close();
        return WriteWhole(path_, buffer_.data());
    }

private:
    static std::unique_ptr<QPdfWriter> MakeWriter(QBuffer& buffer, Sheet sheet, std::string_view title) {
        auto writer = std::make_unique<QPdfWriter>(&buffer);
        writer->setResolution(PdfDotsPerInch);
        writer->setPageLayout(PdfPageLayout(sheet));
        writer->setTitle(win::qt::ToQString(title));
        writer->setCreator(QStringLiteral("Diskwright"));
        return writer;
    }
    QtContext& context() override { return context_; }

    std::string path_;
    int copies_;
    bool collate_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QtContext context_;
};

// A desktop printer: pages go to the printer as they come; the printer
// makes the copies.
class PrinterJob : public PrintJob {
public:
    explicit PrinterJob(std::unique_ptr<QPrinter> printer)
        : printer_(std::move(printer)), context_(*printer_, AreaOf(*printer_)) {}

    bool Begin() {
        if (!painter_.begin(printer_.get())) return false;
        painter_.setPen(Qt::black);
        return true;
    }
    PrintError StartPage(int) override {
        // The painter opens the first page itself.
        if (pagesStarted_++ > 0 && !printer_->newPage()) return PrintError::General;
        page_.clear();
        context_.SetPage(&page_);
        return PrintError::None;
    }
    PrinterContext& Context() override { return context_; }
    PrintError EndPage() override {
        context_.SetPage(nullptr);
        Paint(painter_, page_);
        return printer_->printerState() == QPrinter::Error ? PrintError::General : PrintError::None;
    }
    PrintError EndJob() override {
        if (!painter_.end()) return PrintError::General;
        if (printer_->printerState() == QPrinter::Aborted) return PrintError::SpoolerAbort;
        if (printer_->printerState() == QPrinter::Error) return PrintError::General;
        return PrintError::None;
    }
    void Abort() override {
        printer_->abort();
        if (painter_.isActive()) painter_.end();
    }

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QtContext context_;
    Page page_;
    int pagesStarted_ = 0;
};

// The pages shown on the screen in the toolkit's preview, laid out on the
// printer's (or the PDF file's) sheet; without a screen (a scripted run)
// they are only counted in the transcript.
class PreviewJob : public CollectingJob {
public:
    PreviewJob(std::unique_ptr<QPrinter> printer, bool onScreen)
        : printer_(std::move(printer)), context_(*printer_, AreaOf(*printer_)), onScreen_(onScreen) {}

    PrintError EndJob() override {
        if (!onScreen_) {
            win::TranscriptNote("print preview pages=" + std::to_string(pages_.size()));
            return PrintError::None;
        }
        QDialog dialog;
        dialog.setWindowTitle(QString::fromStdString(win::qt::ToBytes(printer_->docName())));
        auto* layout = new QVBoxLayout(&dialog);
        auto* preview = new QPrintPreviewWidget(printer_.get(), &dialog);
        QObject::connect(preview, &QPrintPreviewWidget::paintRequested, [this](QPrinter* printer) {
            QPainter painter(printer);
            painter.setPen(Qt::black);
            bool first = true;
            for (const Page& page : pages_) {
                if (!first) printer->newPage();
                first = false;
                Paint(painter, page);
            }
        });
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addWidget(preview);
        layout->addWidget(buttons);
        dialog.resize(720, 860);
        preview->fitInView();
        dialog.exec();
        return PrintError::None;
    }

private:
    QtContext& context() override { return context_; }

    std::unique_ptr<QPrinter> printer_;
    QtContext context_;
    bool onScreen_;
};

class QtPrinterDriver : public PrinterDriver {
public:
    explicit QtPrinterDriver(bool desktopPrinters) : desktopPrinters_(desktopPrinters) {}

    std::vector<PrinterInfo> Printers(std::string_view title) override {
        std::vector<PrinterInfo> printers;
        if (desktopPrinters_) {
            for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
                const QString location = info.location();
                printers.push_back({win::qt::ToBytes(info.printerName()),
                                    location.isEmpty() ? std::string("CUPS") : win::qt::ToBytes(location), false,
                                    {}});
            }
        }
        // The port the era gave printing to a file; the path is the dialog's edit.
        printers.push_back({win::LoadString(message::PdfPrinterName), "FILE:", true,
                            typedPdfPath_.empty() ? DefaultPdfPath(title) : typedPdfPath_});
        return printers;
    }

    std::size_t DefaultPrinter(const std::vector<PrinterInfo>& printers) override {
        const std::string name = desktopPrinters_ ? win::qt::ToBytes(QPrinterInfo::defaultPrinterName()) : "";
        for (std::size_t i = 0; i < printers.size(); ++i)
            if (!printers[i].toFile && !name.empty() && printers[i].name == name) return i;
        return printers.empty() ? 0 : printers.size() - 1;
    }

    PrintError StartJob(const JobRequest& request, std::string_view title, std::unique_ptr<PrintJob>& job) override {
        if (request.printer.toFile) {
            // The title's own file is offered again by name; only a path
            // the user typed is kept for the other printouts.
            typedPdfPath_ = request.printer.path == DefaultPdfPath(title) ? std::string() : request.printer.path;
            job = std::make_unique<PdfJob>(request, title);
            return PrintError::None;
        }
        auto printer = MakePrinter(request, title);
        printer->setCopyCount(request.copies);
        printer->setCollateCopies(request.collate);
        auto printerJob = std::make_unique<PrinterJob>(std::move(printer));
        if (!printerJob->Begin()) return PrintError::General;
        job = std::move(printerJob);
        return PrintError::None;
    }

    PrintError StartPreview(const JobRequest& request, std::string_view title,
                            std::unique_ptr<PrintJob>& job) override {
        job = std::make_unique<PreviewJob>(MakePrinter(request, title), desktopPrinters_);
        return PrintError::None;
    }

    Sheet DefaultSheet(SheetUse use) override {
        if (use == SheetUse::Labels) return Sheet::Letter;
        // Letter where the measures are the United States' (the UK's are
        // imperial but its paper is A4).
        return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? Sheet::Letter : Sheet::A4;
    }

    void ShowFile(const std::string& path) override {
        if (!desktopPrinters_) {
            win::TranscriptNote("print view " + win::script::Quote(path));
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    }

private:
    // A printer for the request: the desktop's, or a PDF one for a preview
    // of the PDF file (laid out as the file will be).
    static std::unique_ptr<QPrinter> MakePrinter(const JobRequest& request, std::string_view title) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (request.printer.toFile) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setResolution(PdfDotsPerInch);
            printer->setPageLayout(PdfPageLayout(request.sheet));
        } else {
            printer->setPrinterName(win::qt::ToQString(request.printer.name));
            printer->setPageSize(PageSizeOf(request.sheet));
        }
        printer->setDocName(win::qt::ToQString(title));
        printer->setFullPage(false);
        return printer;
    }

    // In the current directory, the program's start directory.
    static std::string DefaultPdfPath(std::string_view title) {
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        return (error ? std::filesystem::path(PdfFileName(title)) : here / PdfFileName(title)).string();
    }

    bool desktopPrinters_;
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

std::unique_ptr<PrinterDriver> MakeQtPrinterDriver() { return std::make_unique<QtPrinterDriver>(true); }

std::unique_ptr<PrinterDriver> MakePdfOnlyDriver() {
    // A scripted run has no toolkit of its own; the PDF file needs its fonts.
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "diskwright";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    return std::make_unique<QtPrinterDriver>(false);
}

}  // namespace printing::qt
