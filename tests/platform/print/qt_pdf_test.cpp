// The desktop's printing service writing a PDF file, on the toolkit's
// offscreen platform; the file is read back with pdftotext and pdfinfo.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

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
    void SetUp() override { ASSERT_FALSE(resources::InstallEmbedded().has_value()); }

    static QApplication* application_;
};

QApplication* QtPdfPrinting::application_ = nullptr;

TEST_F(QtPdfPrinting, APrintoutBecomesAPdfFileWithItsPagesAndTexts) {
    dw::test::TempDirectory directory;
    const std::string pdf = directory.File("listing.pdf");

    auto driver = qt::MakeQtPrinterDriver();
    const auto printers = driver->Printers("Diskwright: List");
    ASSERT_FALSE(printers.empty());
    EXPECT_TRUE(printers.back().toFile);
    EXPECT_EQ(printers.back().port, "FILE:");
    EXPECT_EQ(std::filesystem::path(printers.back().path).filename(), "Diskwright-List.pdf");

    TwoPagePrintout printout;
    PrintResult result;
    win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\ntype 114 \"" + pdf +
                                       "\"\nclick 1\n");
    ASSERT_EQ(session.Run([&] { result = Printer(*driver).Print(nullptr, printout); }), 0) << session.Transcript();
    ASSERT_EQ(result.outcome, PrintResult::Outcome::Printed);
    EXPECT_EQ(result.pagesPrinted, 2);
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
        win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\n" + script + "click 1\n");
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

TEST_F(QtPdfPrinting, APdfFileThatCannotBeWrittenFailsTheRun) {
    auto driver = qt::MakeQtPrinterDriver();
    TwoPagePrintout printout;
    PrintResult result;
    win::script::ScriptSession session(
        "dialog DWPRINTDIALOG\nselect 113 \"PDF file\"\ntype 114 \"/no/such/folder/x.pdf\"\nclick 1\nanswer OK\n");
    ASSERT_EQ(session.Run([&] { result = Printer(*driver).Print(nullptr, printout); }), 0) << session.Transcript();
    EXPECT_EQ(result.outcome, PrintResult::Outcome::Failed);
    EXPECT_NE(session.Transcript().find("text=\"'Diskwright: List' not printed. Error encountered during print..\""),
              std::string::npos)
        << session.Transcript();
}

}  // namespace
}  // namespace printing
