// The desktop's printing service writing a PDF file, on the toolkit's
// offscreen platform; the file is read back with pdftotext and pdfinfo.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/print/print_dialog.h"
#include "platform/print/printer.h"
#include "platform/print/qt/qt_printer_driver.h"
#include "platform/win/script/script_session.h"
#include "resources/embedded_resources.h"
#include "tests/support/temp_directory.h"
#include "tests/support/tool_runner.h"

namespace printing {
namespace {

class TwoPagePrintout : public Printout {
public:
    TwoPagePrintout() : Printout("Diskwright: List") {}
    bool HasPage(int page) override { return page <= 2; }
    void PrintPage(int page) override {
        metrics = Context().GetTextMetrics();
        resolution = Context().PixelsPerInch();
        area = PageSize();
        const int lineHeight = metrics.height + metrics.externalLeading + metrics.internalLeading;
        Context().TextOut({15, 5 * lineHeight}, page == 1 ? "Lib: Games, old ones" : "Vol: Letters Label:LETTERS");
        Context().TextOut({15, 6 * lineHeight}, "      Capacity:    368640  Free Space:     12288");
        widthOfTen = Context().TextWidth("XXXXXXXXXX");
    }
    win::TextMetrics metrics;
    Resolution resolution;
    win::Size area;
    int widthOfTen = 0;
};

// The value of a "Name:   value" line of pdfinfo's report.
std::string InfoField(const std::string& report, const std::string& name) {
    const auto at = report.find("\n" + name + ":");
    const std::size_t start = at == std::string::npos ? (report.starts_with(name + ":") ? 0 : std::string::npos) : at + 1;
    if (start == std::string::npos) return {};
    std::size_t value = report.find_first_not_of(' ', start + name.size() + 1);
    const std::size_t end = report.find('\n', start);
    if (value == std::string::npos || value > end) return {};
    return report.substr(value, end - value);
}

class QtPdfPrinting : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "dw_print_qt_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete application_;
        application_ = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(resources::InstallEmbedded().has_value());
        setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    }

    dw::test::TempDirectory config_;
    static QApplication* application_;
};

QApplication* QtPdfPrinting::application_ = nullptr;

TEST_F(QtPdfPrinting, APrintoutBecomesAPdfFileWithItsPagesAndTexts) {
    dw::test::TempDirectory directory;
    const std::string pdf = directory.File("listing.pdf");

    // The PDF file alone, as a scripted run has it: the viewer is only named.
    auto driver = qt::MakePdfOnlyDriver();
    const auto printers = driver->Printers("Diskwright: List");
    ASSERT_FALSE(printers.empty());
    EXPECT_TRUE(printers.back().toFile);
    EXPECT_EQ(printers.back().port, "FILE:");
    EXPECT_EQ(std::filesystem::path(printers.back().path).filename(), "Diskwright-List.pdf");

    TwoPagePrintout printout;
    PrintResult result;
    win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\ntype 114 \"" + pdf +
                                       "\"\nclick 1\nanswer YES\n");
    ASSERT_EQ(session.Run([&] { result = Printer(*driver).Print(nullptr, printout); }), 0) << session.Transcript();
    ASSERT_EQ(result.outcome, PrintResult::Outcome::Printed);
    EXPECT_EQ(result.pagesPrinted, 2);
    // Where the file went, and the viewer on Yes.
    EXPECT_NE(session.Transcript().find("text=\"Written to " + pdf + ".\\nDo you want to open it?\" icon=information "
                                        "buttons=yesno beep=0 owner=none -> YES"),
              std::string::npos)
        << session.Transcript();
    EXPECT_NE(session.Transcript().find("print view \"" + pdf + "\""), std::string::npos) << session.Transcript();
    EXPECT_EQ(printout.resolution, (Resolution{300, 300}));
    EXPECT_GT(printout.area.width, 2000);
    EXPECT_GT(printout.area.height, 2800);
    EXPECT_GT(printout.metrics.height, 30);
    // A fixed-pitch font: ten letters are ten average widths, give or take
    // the rounding of each letter's advance.
    EXPECT_NEAR(printout.widthOfTen, 10 * printout.metrics.averageCharWidth, 10);

    const dw::test::ToolResult text = dw::test::RunTool({"pdftotext", "-layout", pdf, "-"});
    ASSERT_TRUE(text.Succeeded()) << text.errors;
    EXPECT_NE(text.output.find("Lib: Games, old ones"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Vol: Letters Label:LETTERS"), std::string::npos) << text.output;
    // pdftotext guesses the blanks between words from their positions.
    EXPECT_NE(text.output.find("Capacity:"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("368640"), std::string::npos) << text.output;
    EXPECT_LT(text.output.find("Lib: Games"), text.output.find("Vol: Letters")) << text.output;
    const dw::test::ToolResult info = dw::test::RunTool({"pdfinfo", pdf});
    ASSERT_TRUE(info.Succeeded()) << info.errors;
    EXPECT_EQ(InfoField(info.output, "Pages"), "2") << info.output;
    EXPECT_EQ(InfoField(info.output, "Title"), "Diskwright: List") << info.output;
}

// Each printout's file is named after it until the user types a path of
// their own, which the later runs then offer.
TEST_F(QtPdfPrinting, OnlyAPathTheUserTypedIsKeptForLaterRuns) {
    dw::test::TempDirectory directory;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(directory.Path());
    auto driver = qt::MakeQtPrinterDriver();
    const auto offered = [&](const char* title) {
        return std::filesystem::path(driver->Printers(title).back().path);
    };
    const auto print = [&](const std::string& script) {
        TwoPagePrintout printout;
        PrintResult result;
        win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\n" + script +
                                           "click 1\nanswer NO\n");
        EXPECT_EQ(session.Run([&] { result = Printer(*driver).Print(nullptr, printout); }), 0) << session.Transcript();
        EXPECT_EQ(result.outcome, PrintResult::Outcome::Printed);
    };

    print("");
    EXPECT_TRUE(std::filesystem::exists(directory.File("Diskwright-List.pdf")));
    EXPECT_EQ(offered("Diskwright: Diskette Labels").filename(), "Diskwright-Diskette-Labels.pdf");

    const std::string typed = directory.File("mine.pdf");
    print("type 114 \"" + typed + "\"\n");
    EXPECT_EQ(offered("Diskwright: Diskette Labels"), typed);
    std::filesystem::current_path(before);
}

TEST_F(QtPdfPrinting, AnAbortedRunLeavesNoPdfFile) {
    dw::test::TempDirectory directory;
    const std::string pdf = directory.File("aborted.pdf");
    auto driver = qt::MakeQtPrinterDriver();
    TwoPagePrintout printout;
    PrintResult result;
    win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\ntype 114 \"" + pdf +
                                       "\"\nclick 1\ndialog DWABORTDIALOG\nclick 2\nanswer OK\n");
    ASSERT_EQ(session.Run([&] { result = Printer(*driver).Print(nullptr, printout); }), 0) << session.Transcript();
    EXPECT_EQ(result.error, PrintError::Canceled);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A file that cannot be written to its end (here: a file-size limit, as a
// full disk does) fails the run, and whatever had the name before is kept
// as it was, with nothing of the attempt beside it.
TEST_F(QtPdfPrinting, APdfFileThatCannotBeWrittenWholeFailsTheRunAndKeepsTheOldFile) {
    dw::test::TempDirectory directory;
    const std::string pdf = directory.File("labels.pdf");
    { std::ofstream(pdf) << "the old file"; }
    auto driver = qt::MakePdfOnlyDriver();
    TwoPagePrintout printout;
    PrintResult result;
    win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\ntype 114 \"" + pdf +
                                       "\"\nclick 1\nanswer YES\nanswer OK\n");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int ran = session.Run([&] { result = Printer(*driver).Print(nullptr, printout); });
    setrlimit(RLIMIT_FSIZE, &before);
    ASSERT_EQ(ran, 0) << session.Transcript();
    EXPECT_EQ(result.outcome, PrintResult::Outcome::Failed);
    EXPECT_NE(session.Transcript().find("already exists.\\nDo you want to replace it?\" icon=question buttons=yesno "
                                        "beep=0 owner=DWPRINTDIALOG -> YES"),
              std::string::npos)
        << session.Transcript();
    EXPECT_NE(session.Transcript().find("text=\"'Diskwright: List' not printed. Error encountered during print..\""),
              std::string::npos)
        << session.Transcript();
    std::ifstream kept(pdf);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the old file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
}

// The dialog takes a PDF path only where the file can go: a name ending in
// .pdf, in a folder that exists, that is a file when it exists, and then
// only when the user agrees to replace it.
TEST_F(QtPdfPrinting, APdfPathIsTakenOnlyWhereAPdfFileCanGo) {
    dw::test::TempDirectory directory;
    std::filesystem::create_directory(directory.File("folder.pdf"));
    ASSERT_EQ(mkfifo(directory.File("fifo.pdf").c_str(), 0600), 0);
    { std::ofstream(directory.File("DWVOL.DAT")) << "records"; }
    { std::ofstream(directory.File("old.pdf")) << "old"; }
    struct Case {
        std::string path;
        std::string box;       // the box the dialog shows
        std::string answer;    // for a question
        bool printed;
    };
    const Case cases[] = {
        {directory.File("DWVOL.DAT"), "The PDF file's name must end in .pdf.", "", false},
        {directory.File("folder.pdf"), "names a folder, a link or a device, not a file.", "", false},
        {directory.File("fifo.pdf"), "names a folder, a link or a device, not a file.", "", false},
        {"/dev/full", "The PDF file's name must end in .pdf.", "", false},
        {directory.File("no/such/x.pdf"), "The folder of the PDF file does not exist.", "", false},
        {directory.File("old.pdf"), "already exists.\\nDo you want to replace it?", "NO", false},
        {directory.File("old.pdf"), "already exists.\\nDo you want to replace it?", "YES", true},
    };
    auto driver = qt::MakePdfOnlyDriver();
    for (const Case& c : cases) {
        TwoPagePrintout printout;
        PrintResult result;
        const std::string answer = c.answer.empty() ? "OK" : c.answer;
        const std::string after = c.printed ? "answer NO\n" : "click 2\n";
        win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\ntype 114 \"" + c.path +
                                           "\"\nclick 1\nanswer " + answer + "\n" + after);
        ASSERT_EQ(session.Run([&] { result = Printer(*driver).Print(nullptr, printout); }), 0)
            << c.path << "\n" << session.Transcript();
        EXPECT_NE(session.Transcript().find(c.box), std::string::npos) << c.path << "\n" << session.Transcript();
        EXPECT_EQ(result.outcome, c.printed ? PrintResult::Outcome::Printed : PrintResult::Outcome::Declined) << c.path;
    }
    std::ifstream records(directory.File("DWVOL.DAT"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(records), {}), "records");
    EXPECT_TRUE(std::filesystem::is_fifo(directory.File("fifo.pdf")));
    EXPECT_GT(std::filesystem::file_size(directory.File("old.pdf")), 1000u);
}

// The dialog's texts are the program's 8-bit characters, the host's file
// names UTF-8: a name typed with letters such as "é" names the file in
// UTF-8, which is where the viewer is sent, and the boxes show it as typed;
// a folder whose name has such letters is offered as the user reads it.
TEST_F(QtPdfPrinting, APdfPathWithLettersBeyondAsciiNamesTheFileAsTyped) {
    dw::test::TempDirectory directory;
    const std::string folder = directory.File("D\xc3\xafsks");  // "Dïsks"
    std::filesystem::create_directory(folder);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    auto driver = qt::MakePdfOnlyDriver();
    const std::string offered = driver->Printers("Diskwright: List").back().path;
    std::filesystem::current_path(before);
    EXPECT_EQ(offered, folder + "/Diskwright-List.pdf");

    class Peek : public PrintDialog {
    public:
        using PrintDialog::PrintDialog;
        std::string shown;

    protected:
        void Ok() override {
            shown = GetItemText(PdfPath, 1024);
            PrintDialog::Ok();
        }
    };
    // A folder named in no UTF-8 at all is shown as its bytes and kept.
    const std::string unnamed = directory.File("\xff\xfe");
    std::filesystem::create_directory(unnamed);
    const std::pair<std::string, std::string> shownFor[] = {
        {offered, directory.File("D\xefsks") + "/Diskwright-List.pdf"},
        {unnamed + "/x.pdf", unnamed + "/x.pdf"},
    };
    for (const auto& [path, shown] : shownFor) {
        PrintChoice choice{{{"PDF file", "FILE:", true, path}}, 0};
        win::script::ScriptSession session("dialog DWPRINTDIALOG\nclick 1\n");
        Peek dialog(nullptr, choice, PageInfo{});
        ASSERT_EQ(session.Run([&] { dialog.Execute(); }), 0) << session.Transcript();
        EXPECT_EQ(dialog.shown, shown);
        EXPECT_EQ(choice.printers[0].path, path);
    }

    // What the screen's edit gives for "…/Dïsks/café.pdf".
    const std::string typed = directory.File("D\xefsks") + "/caf\xe9.pdf";
    const std::string file = folder + "/caf\xc3\xa9.pdf";
    TwoPagePrintout printout;
    PrintResult result;
    win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\ntype 114 \"" + typed +
                                       "\"\nclick 1\nanswer YES\n");
    ASSERT_EQ(session.Run([&] { result = Printer(*driver).Print(nullptr, printout); }), 0) << session.Transcript();
    EXPECT_EQ(result.outcome, PrintResult::Outcome::Printed);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    EXPECT_NE(session.Transcript().find("text=\"Written to " + typed + ".\\nDo you want"), std::string::npos)
        << session.Transcript();
    EXPECT_NE(session.Transcript().find("print view \"" + file + "\""), std::string::npos) << session.Transcript();
}

// A name as long as the folder takes (255 bytes) is written: the file the
// PDF is put together in beside it has a name of its own that fits.
TEST_F(QtPdfPrinting, APdfFileWithTheLongestNameIsWritten) {
    dw::test::TempDirectory directory;
    const std::string pdf = directory.File(std::string(251, 'L') + ".pdf");
    auto driver = qt::MakePdfOnlyDriver();
    TwoPagePrintout printout;
    PrintResult result;
    win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\ntype 114 \"" + pdf +
                                       "\"\nclick 1\nanswer NO\n");
    ASSERT_EQ(session.Run([&] { result = Printer(*driver).Print(nullptr, printout); }), 0) << session.Transcript();
    EXPECT_EQ(result.outcome, PrintResult::Outcome::Printed) << session.Transcript();
    EXPECT_TRUE(std::filesystem::is_regular_file(pdf));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
}

// Copies of a PDF file are its pages again: the whole document after itself
// when collated, else each page after itself.
TEST_F(QtPdfPrinting, CopiesRepeatThePagesOfAPdfFile) {
    dw::test::TempDirectory directory;
    auto driver = qt::MakePdfOnlyDriver();
    for (const bool collate : {true, false}) {
        const std::string pdf = directory.File(collate ? "collated.pdf" : "uncollated.pdf");
        TwoPagePrintout printout;
        PrintResult result;
        win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\ntype 114 \"" + pdf +
                                           "\"\ntype 111 \"3\"\n" + (collate ? "check 112\n" : "uncheck 112\n") +
                                           "click 1\nanswer NO\n");
        ASSERT_EQ(session.Run([&] { result = Printer(*driver).Print(nullptr, printout); }), 0) << session.Transcript();
        const dw::test::ToolResult info = dw::test::RunTool({"pdfinfo", pdf});
        ASSERT_TRUE(info.Succeeded()) << info.errors;
        EXPECT_EQ(InfoField(info.output, "Pages"), "6") << info.output;
        std::string order;
        for (int page = 1; page <= 6; ++page) {
            const dw::test::ToolResult text = dw::test::RunTool(
                {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
            order += text.output.find("Lib: Games") != std::string::npos ? '1' : '2';
        }
        EXPECT_EQ(order, collate ? "121212" : "111222");
    }
}

// The sheet chosen in the dialog is the PDF page's size, and the printable
// area inside its quarter-inch margins is what the printout is given.
TEST_F(QtPdfPrinting, TheChosenSheetIsThePdfPageSize) {
    dw::test::TempDirectory directory;
    auto driver = qt::MakePdfOnlyDriver();
    struct Case {
        const char* sheet;
        const char* pageSize;
        win::Size area;
    };
    const Case cases[] = {
        {"Letter (8.5 x 11 in)", "612 x 792 pts (letter)", {2400, 3150}},
        {"A4 (210 x 297 mm)", "595 x 842 pts (A4)", {2330, 3358}},
    };
    for (const Case& c : cases) {
        const std::string pdf = directory.File(std::string(c.sheet).substr(0, 2) + ".pdf");
        TwoPagePrintout printout;
        win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\ntype 114 \"" + pdf +
                                           "\"\nselect 115 \"" + c.sheet + "\"\nclick 1\nanswer NO\n");
        ASSERT_EQ(session.Run([&] { Printer(*driver).Print(nullptr, printout); }), 0) << session.Transcript();
        EXPECT_NEAR(printout.area.width, c.area.width, 2) << c.sheet;
        EXPECT_NEAR(printout.area.height, c.area.height, 2) << c.sheet;
        const dw::test::ToolResult info = dw::test::RunTool({"pdfinfo", pdf});
        EXPECT_EQ(InfoField(info.output, "Page size"), c.pageSize) << info.output;
    }
}

// On the screen a preview is the toolkit's preview of the pages, laid out on
// the chosen sheet, in a window of its own that the user closes; nothing is
// written.
TEST_F(QtPdfPrinting, APreviewShowsThePagesOnTheScreen) {
    dw::test::TempDirectory directory;
    auto driver = qt::MakeQtPrinterDriver();
    JobRequest request{driver->Printers("Diskwright: List").back(), 1, false, Sheet::A4};
    request.printer.path = directory.File("never.pdf");
    std::unique_ptr<PrintJob> job;
    ASSERT_EQ(driver->StartPreview(request, "Diskwright: List", job), PrintError::None);
    ASSERT_EQ(job->StartPage(1), PrintError::None);
    job->Context().TextOut({15, 300}, "Lib: Games, old ones");
    ASSERT_EQ(job->EndPage(), PrintError::None);
    int darkPixels = -1;
    QTimer::singleShot(300, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        if (!preview) return;
        const QImage image = preview->grab().toImage();
        darkPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) darkPixels += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
        preview->close();
    });
    EXPECT_EQ(job->EndJob(), PrintError::None);
    EXPECT_GT(darkPixels, 0);
    EXPECT_FALSE(std::filesystem::exists(request.printer.path));
}

}  // namespace
}  // namespace printing
