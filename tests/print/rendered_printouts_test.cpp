// Every label stock and a listing printed to a PDF file through the
// desktop's printing service (offscreen), on Letter and A4 sheets, and read
// back with pdftotext -bbox-layout: no two lines' letters overlap, every word
// lies inside its own label and inside the page's printable area, and the
// labels' lines fill them.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "disk/disk_label_entry.h"
#include "platform/print/printer.h"
#include "platform/print/qt/qt_printer_driver.h"
#include "platform/win/script/script_session.h"
#include "print/disk_label_printout.h"
#include "print/list_printout.h"
#include "print/mail_label_printout.h"
#include "print/text_file_writer.h"
#include "store/settings.h"
#include "store/start_directory.h"
#include "tests/support/temp_directory.h"
#include "tests/support/tool_runner.h"
#include "view_disk_fixture.h"

namespace print {
namespace {

constexpr double PointsPerInch = 72.0;
constexpr double Margin = 0.25;  // the PDF page's printable area begins a quarter inch in

struct Box {
    double left, top, right, bottom;  // points from the sheet's corner
    bool Inside(const Box& outer) const {
        constexpr double slack = 0.01;
        return left >= outer.left - slack && top >= outer.top - slack && right <= outer.right + slack &&
               bottom <= outer.bottom + slack;
    }
};

struct Word {
    int page;
    Box box;
    std::string text;
};

struct Rendered {
    std::vector<Word> words;
    double pageWidth = 0, pageHeight = 0;
};

Rendered ReadBack(const std::string& pdf) {
    const dw::test::ToolResult result = dw::test::RunTool({"pdftotext", "-bbox-layout", pdf, "-"});
    EXPECT_TRUE(result.Succeeded()) << result.errors;
    Rendered rendered;
    const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int pageNumber = 0;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            ++pageNumber;
            rendered.pageWidth = std::stod(m[1]);
            rendered.pageHeight = std::stod(m[2]);
        } else if (std::regex_search(line, m, word)) {
            rendered.words.push_back(
                {pageNumber, {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])}, m[5]});
        }
    }
    return rendered;
}

// A measure of the stocks in the printer's units, as the printouts round it.
int Dots(double inches) { return static_cast<int>(std::lround(inches * 300)); }

// A label's place, in device units from the printable area's corner.
Box LabelAt(int x, int y, int width, int height) {
    const auto points = [](int dots) { return Margin * PointsPerInch + dots * PointsPerInch / 300; };
    return {points(x), points(y), points(x + width), points(y + height)};
}

struct Stock {
    const char* name;
    std::vector<Box> labels;     // the labels of one page
};

// The labels of a stock on one page: `rows` rows of `across` labels, the
// columns `columnGap` apart, the rows `rowGap` (inches).
Stock Grid(const char* name, double firstX, double width, double columnGap, int across, double firstY,
           double height, double rowGap, int rows) {
    Stock stock{name, {}};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < across; ++column)
            stock.labels.push_back(LabelAt(Dots(firstX) + column * (Dots(width) + Dots(columnGap)),
                                           Dots(firstY) + row * (Dots(height) + Dots(rowGap)), Dots(width),
                                           Dots(height)));
    return stock;
}

const char* const SheetNames[] = {"Letter (8.5 x 11 in)", "A4 (210 x 297 mm)"};

class RenderedPrintouts : public diskview_test::ViewDiskTest {
protected:
    static void SetUpTestSuite() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "dw_rendered_printouts_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete application_;
        application_ = nullptr;
    }

    void SetUp() override {
        diskview_test::ViewDiskTest::SetUp();
        setenv("XDG_CONFIG_HOME", directory_.Path().c_str(), 1);
    }

    // Prints through the print dialog on that sheet; the words read back.
    Rendered PrintToPdf(printing::Printout& printout, const char* sheet, const std::string& extraScript = "") {
        const std::string pdf = directory_.File("render.pdf");
        std::filesystem::remove(pdf);
        auto driver = printing::qt::MakePdfOnlyDriver();
        win::script::ScriptSession session("dialog DWPRINTDIALOG\ntype 114 \"" + pdf + "\"\nselect 115 \"" + sheet +
                                           "\"\nclick 1\n" + extraScript + "answer NO\n");
        printing::PrintResult result;
        EXPECT_EQ(session.Run([&] { result = printing::Printer(*driver).Print(nullptr, printout); }), 0)
            << session.Transcript();
        EXPECT_EQ(result.outcome, printing::PrintResult::Outcome::Printed) << session.Transcript();
        if (const char* keep = std::getenv("DW_KEEP_RENDERS")) {
            std::filesystem::copy_file(pdf, std::filesystem::path(keep) / keptName_,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return ReadBack(pdf);
    }

    // No two words of different lines overlap; each word lies inside one of
    // the labels and inside the printable area. Returns, for each label,
    // the bottom of its lowest word and how many lines it holds (page 1).
    struct LabelUse {
        double lowest = 0;
        int lines = 0;
        double pitch = 0;  // the smallest step between two lines, the font's own line spacing
    };
    std::vector<LabelUse> Check(const Rendered& rendered, const Stock& stock, const std::string& what) {
        const Box printable{Margin * PointsPerInch, Margin * PointsPerInch,
                            rendered.pageWidth - Margin * PointsPerInch, rendered.pageHeight - Margin * PointsPerInch};
        std::vector<LabelUse> uses(stock.labels.size());
        std::vector<std::vector<double>> tops(stock.labels.size());
        EXPECT_FALSE(rendered.words.empty()) << what;
        for (std::size_t i = 0; i < rendered.words.size(); ++i) {
            const Word& w = rendered.words[i];
            EXPECT_TRUE(w.box.Inside(printable)) << what << ": \"" << w.text << "\" at " << w.box.left << ","
                                                 << w.box.top << "-" << w.box.right << "," << w.box.bottom;
            if (!stock.labels.empty()) {
                const auto label = std::find_if(stock.labels.begin(), stock.labels.end(),
                                                [&](const Box& l) { return w.box.Inside(l); });
                EXPECT_NE(label, stock.labels.end()) << what << ": \"" << w.text << "\" on page " << w.page
                                                     << " at " << w.box.left << "," << w.box.top << "-"
                                                     << w.box.right << "," << w.box.bottom << " is on no label";
                if (label != stock.labels.end() && w.page == 1) {
                    LabelUse& use = uses[std::size_t(label - stock.labels.begin())];
                    use.lowest = std::max(use.lowest, w.box.bottom - label->top);
                    auto& seen = tops[std::size_t(label - stock.labels.begin())];
                    if (std::find(seen.begin(), seen.end(), w.box.top) == seen.end()) seen.push_back(w.box.top);
                }
            }
            for (std::size_t j = i + 1; j < rendered.words.size(); ++j) {
                const Word& v = rendered.words[j];
                if (v.page != w.page || v.box.top == w.box.top) continue;
                const bool across = v.box.left < w.box.right && w.box.left < v.box.right;
                const bool down = v.box.top < w.box.bottom && w.box.top < v.box.bottom;
                EXPECT_FALSE(across && down) << what << ": \"" << w.text << "\" and \"" << v.text
                                             << "\" overlap on page " << w.page;
            }
        }
        for (std::size_t i = 0; i < uses.size(); ++i) {
            uses[i].lines = static_cast<int>(tops[i].size());
            std::sort(tops[i].begin(), tops[i].end());
            for (std::size_t k = 1; k < tops[i].size(); ++k) {
                const double step = tops[i][k] - tops[i][k - 1];
                if (uses[i].pitch == 0 || step < uses[i].pitch) uses[i].pitch = step;
            }
        }
        return uses;
    }

    std::deque<std::unique_ptr<disk::DiskLabelEntry>> DiskEntries(int count) {
        std::vector<diskview_test::FileSpec> files;
        for (int i = 0; i < 60; ++i) files.push_back({" :\\", "LETTER" + std::to_string(10 + i) + ".DOC", 1, 0, 0, ""});
        std::deque<std::unique_ptr<disk::DiskLabelEntry>> entries;
        for (int i = 1; i <= count; ++i) {
            auto disk = MakeDisk("Letters " + std::to_string(i), 0, 3, files);
            disk->SetLabel("LETTERS" + std::to_string(i));
            entries.push_back(disk::DiskLabelEntry::FromDisk(*disk, "Home", "Letters Box", "1993"));
        }
        return entries;
    }

    static MailLabelQueue MailQueue(int count) {
        MailLabelQueue queue;
        for (int i = 1; i <= count; ++i) {
            store::CorRecord record;
            record.salutation = "Dr.";
            record.firstName = "Ann";
            record.lastName = "Quill" + std::to_string(i);
            record.company = "Quill Paper Co.";
            record.address = "1200";
            record.street = "Lakeshore Drive";
            record.city = "Springfield";
            record.state = "IL";
            record.zip = "62701";
            record.country = "USA";
            queue.AddOwned(record);
        }
        return queue;
    }

    dw::test::TempDirectory directory_;
    std::string keptName_ = "render.pdf";
    static QApplication* application_;
};

QApplication* RenderedPrintouts::application_ = nullptr;

// The disk-label stocks, each with the number across it prints, on both
// sheets: the labels hold every line they can (the last line ends less than
// two lines above the label's lower edge).
TEST_F(RenderedPrintouts, DiskLabelsOfEveryStockOnEverySheet) {
    struct Case {
        int size;
        int across;
        Stock stock;
        int labels;
    };
    const Case cases[] = {
        {101, 106, Grid("1.25x4.75", 0, 4.75, 0, 1, 0, 1.25, 0, 1), 2},
        {110, 106, Grid("2.75x2.75 one across", 0.375, 2.75, 0, 1, 0, 2.75, 0, 1), 2},
        {102, 107, Grid("1.5x4.0", 0.1875, 4.0, 0.15625, 2, 1.0, 1.5, 0, 6), 13},
        {125, 108, Grid("2.75x2.75 three across", 0.125, 2.75, 0.1, 3, 0.5, 2.75, 0.25, 3), 10},
    };
    for (const Case& c : cases) {
        for (const char* sheet : SheetNames) {
            store::UserSettings& working = store::WorkingSettings();
            working.diskLabelSize = std::int16_t(c.size);
            working.diskAcross = std::int16_t(c.across);
            working.diskLabelContents = 113;  // all files
            working.diskLabelNames = 64 | 32 | 16 | 8;
            keptName_ = "disk-" + std::to_string(c.size) + "-" + std::string(sheet).substr(0, 2) + ".pdf";
            DiskLabelPrintout printout(DiskEntries(c.labels));
            const Rendered rendered = PrintToPdf(printout, sheet);
            const std::string what = std::string(c.stock.name) + " on " + sheet;
            const std::vector<LabelUse> uses = Check(rendered, c.stock, what);
            const double labelHeight = c.stock.labels[0].bottom - c.stock.labels[0].top;
            for (std::size_t i = 0; i < uses.size() && i < std::size_t(c.labels); ++i) {
                // Measured on the page, since the font the desktop substitutes sets the spacing.
                const double lineHeight = uses[i].pitch > 0 ? uses[i].pitch : 12.0 * 1.2;
                EXPECT_GT(uses[i].lowest, labelHeight - 2 * lineHeight) << what << ", label " << i + 1;
                EXPECT_GE(uses[i].lines, int(labelHeight / (1.25 * lineHeight))) << what << ", label " << i + 1;
            }
        }
    }
}

// The mail-label stocks with the numbers across the set-up gives them, and
// the one across a first run has on the three-across stock, on both sheets:
// all five lines on every label.
TEST_F(RenderedPrintouts, MailLabelsOfEveryStockAndAcrossOnEverySheet) {
    struct Case {
        std::int16_t size;
        int across;
        Stock stock;
    };
    const Case cases[] = {
        // A4 holds an eleventh row of these.
        {101, 1, Grid("0.938x3.50", 0, 3.5, 0, 1, 0, 0.938, 0.0625, 11)},
        {121, 1, Grid("1.938x4.0", 0, 4.0, 0, 1, 0, 1.938, 0.0625, 5)},
        {116, 3, Grid("1.0x2.625", 0.15, 2.625, 0.125, 3, 0.5, 1.0, 0, 10)},
        {116, 1, Grid("1.0x2.625 one across", 0, 2.625, 0, 1, 0.5, 1.0, 0, 10)},
        {117, 2, Grid("1.0x4.0", 0.125, 4.0, 0.1875, 2, 0.5, 1.0, 0, 10)},
        {120, 2, Grid("1.333x4.0", 0.125, 4.0, 0.1875, 2, 0.8125, 1.333, 0, 7)},
    };
    for (const Case& c : cases) {
        for (const char* sheet : SheetNames) {
            MailLabelQueue queue = MailQueue(int(c.stock.labels.size()) + 1);
            const std::size_t letterRows = c.size == 101 ? 10 : c.stock.labels.size();
            const MailLabelSetup setup{FindMailLabelStock(c.size), c.across, 111, true};
            keptName_ = "mail-" + std::to_string(c.size) + "x" + std::to_string(c.across) + "-" +
                        std::string(sheet).substr(0, 2) + ".pdf";
            MailLabelPrintout printout(queue, setup, nullptr);
            const Rendered rendered = PrintToPdf(printout, sheet);
            const std::string what = std::string(c.stock.name) + " " + std::to_string(c.across) + " across on " + sheet;
            const std::vector<LabelUse> uses = Check(rendered, c.stock, what);
            for (std::size_t i = 0; i < uses.size(); ++i) {
                if (i < letterRows || uses[i].lines > 0) {
                    EXPECT_EQ(uses[i].lines, 5) << what << ", label " << i + 1;
                }
            }
        }
    }
}

// A listing with lines wider than the page, on both sheets: every line
// broken inside the page, none over another.
TEST_F(RenderedPrintouts, AListingOnEverySheet) {
    for (const char* sheet : SheetNames) {
        const std::string path = store::StartDirectoryPath("RENDER.LST");
        TextFileWriter file;
        ASSERT_EQ(file.Create(path), dos::error::None);
        for (int i = 0; i < 90; ++i) {
            file.WriteLine("Vol: Letters " + std::to_string(i) + " Label:LETTERS");
            file.WriteLine("      Letters to the bank, the insurance and the tax office, with the answers they "
                           "sent back and the copies of the forms");
        }
        ASSERT_EQ(file.Close(), dos::error::None);
        keptName_ = "listing-" + std::string(sheet).substr(0, 2) + ".pdf";
        std::unique_ptr<ListPrintout> printout = ListPrintout::Open(path, nullptr);
        ASSERT_TRUE(printout);
        const Rendered rendered = PrintToPdf(*printout, sheet);
        Check(rendered, Stock{"listing", {}}, std::string("listing on ") + sheet);
        EXPECT_GT(rendered.words.size(), 1000u);
    }
}

}  // namespace
}  // namespace print
