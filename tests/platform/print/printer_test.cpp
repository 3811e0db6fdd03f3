// The printer object on the recording printer: the print dialog's choices,
// the page protocol, the abort dialog and the "Print Error" box, as the
// transcript shows them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/print/recording/recording_printer.h"
#include "platform/print/sheet_settings.h"
#include "platform/win/script/script_session.h"
#include "resources/embedded_resources.h"
#include "tests/support/temp_directory.h"

namespace printing {
namespace {

// Prints "page N" on each of `pages` pages and notes which pages it was
// asked for and on which context size.
class CountingPrintout : public Printout {
public:
    explicit CountingPrintout(int pages) : Printout("Diskwright: Test"), pages_(pages) {}
    bool HasPage(int page) override { return page <= pages_; }
    void PrintPage(int page) override {
        asked.push_back(page);
        pageSize = PageSize();
        Context().TextOut({15, 300}, "page " + std::to_string(page));
    }
    std::vector<int> asked;
    win::Size pageSize;

private:
    int pages_;
};

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(resources::InstallEmbedded().has_value());
        // The sheet the dialog remembers goes to a folder of the test's own.
        setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    }

    // Runs a print of `printout` under the script; returns the transcript.
    std::string Run(const std::string& script, Printout& printout, PrintResult& result) {
        win::script::ScriptSession session(script);
        EXPECT_EQ(session.Run([&] { result = Printer(driver).Print(nullptr, printout); }), 0) << session.Transcript();
        return session.Transcript();
    }

    RecordingPrinterDriver driver;
    dw::test::TempDirectory config_;
};

TEST_F(PrinterTest, PrintsEveryPageAfterTheDialogsOk) {
    CountingPrintout printout(2);
    PrintResult result;
    const std::string transcript = Run("dialog DWPRINTDIALOG\nclick 1\n", printout, result);
    EXPECT_EQ(transcript,
              "dialog DWPRINTDIALOG open modal\n"
              "dialog DWPRINTDIALOG end 1\n"
              "print start title=\"Diskwright: Test\" printer=\"Recording Printer on LPT1:\"\n"
              "dialog DWABORTDIALOG open modeless\n"
              "print page 1\n"
              "print text page=1 x=15 y=300 \"page 1\"\n"
              "print page 2\n"
              "print text page=2 x=15 y=300 \"page 2\"\n"
              "print end\n"
              "dialog DWABORTDIALOG close\n");
    EXPECT_EQ(result.outcome, PrintResult::Outcome::Printed);
    EXPECT_EQ(result.pagesPrinted, 2);
    EXPECT_EQ(printout.asked, (std::vector<int>{1, 2}));
    EXPECT_EQ(printout.pageSize, (win::Size{2400, 3150}));
}

TEST_F(PrinterTest, CancelInThePrintDialogStartsNoJob) {
    CountingPrintout printout(2);
    PrintResult result;
    const std::string transcript = Run("dialog DWPRINTDIALOG\nclick 2\n", printout, result);
    EXPECT_EQ(transcript, "dialog DWPRINTDIALOG open modal\ndialog DWPRINTDIALOG end 2\n");
    EXPECT_EQ(result.outcome, PrintResult::Outcome::Declined);
    EXPECT_TRUE(printout.asked.empty());
}

TEST_F(PrinterTest, TheAbortDialogsCancelStopsAfterThePageAndCancelsTheJob) {
    CountingPrintout printout(3);
    PrintResult result;
    const std::string transcript =
        Run("dialog DWPRINTDIALOG\nclick 1\ndialog DWABORTDIALOG\nclick 2\nanswer OK\n", printout, result);
    EXPECT_NE(transcript.find("print page 1\nprint text page=1 x=15 y=300 \"page 1\"\n"
                              "dialog DWABORTDIALOG end 2\nprint abort\n"
                              "box caption=\"Print Error\" text=\"'Diskwright: Test' not printed. Printing canceled..\" "
                              "icon=stop buttons=ok beep=1 owner=none -> OK\n"),
              std::string::npos)
        << transcript;
    EXPECT_EQ(transcript.find("print page 2"), std::string::npos);
    EXPECT_EQ(result.outcome, PrintResult::Outcome::Failed);
    EXPECT_EQ(result.error, PrintError::Canceled);
    EXPECT_EQ(printout.asked, (std::vector<int>{1}));
}

TEST_F(PrinterTest, AFailingPrinterCancelsTheJobAndShowsTheError) {
    CountingPrintout printout(3);
    PrintResult result;
    const std::string transcript =
        Run("dialog DWPRINTDIALOG\nselect 113 \"Failing Printer\"\nclick 1\nanswer OK\n", printout, result);
    EXPECT_NE(transcript.find("printer=\"Failing Printer on LPT2:\""), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("print page 1\nprint text page=1 x=15 y=300 \"page 1\"\nprint abort\n"
                              "dialog DWABORTDIALOG close\n"
                              "box caption=\"Print Error\" text=\"'Diskwright: Test' not printed. Error encountered "
                              "during print..\" icon=stop buttons=ok beep=1 owner=none -> OK\n"),
              std::string::npos)
        << transcript;
    EXPECT_EQ(result.error, PrintError::General);
}

TEST_F(PrinterTest, APageRangePrintsOnlyThosePagesButAsksForTheEarlierOnesInOrder) {
    CountingPrintout printout(5);
    PrintResult result;
    const std::string transcript = Run(
        "dialog DWPRINTDIALOG\ncheck 105\ntype 107 \"2\"\ntype 109 \"3\"\ntype 111 \"2\"\ncheck 112\nclick 1\n",
        printout, result);
    EXPECT_NE(transcript.find("print start title=\"Diskwright: Test\" printer=\"Recording Printer on LPT1:\" "
                              "copies=2 collate=1\n"),
              std::string::npos)
        << transcript;
    EXPECT_EQ(transcript.find("print page 1"), std::string::npos);
    EXPECT_EQ(transcript.find("\"page 1\""), std::string::npos);
    EXPECT_NE(transcript.find("print page 2\n"), std::string::npos);
    EXPECT_NE(transcript.find("print page 3\n"), std::string::npos);
    EXPECT_EQ(transcript.find("print page 4"), std::string::npos);
    EXPECT_EQ(printout.asked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(result.pagesPrinted, 2);
}

// A run prints the whole printout only when no page of it was left out:
// a label queue is cleared for such a run alone.
TEST_F(PrinterTest, ARunTellsWhetherItPrintedTheWholePrintout) {
    struct Case {
        const char* range;  // the dialog's actions for the range
        bool whole;
    };
    const Case cases[] = {
        {"", true},
        {"check 105\ntype 107 \"1\"\ntype 109 \"\"", true},
        {"check 105\ntype 107 \"1\"\ntype 109 \"3\"", true},
        {"check 105\ntype 107 \"1\"\ntype 109 \"9\"", true},
        {"check 105\ntype 107 \"1\"\ntype 109 \"2\"", false},
        {"check 105\ntype 107 \"2\"\ntype 109 \"\"", false},
        {"check 105\ntype 107 \"2\"\ntype 109 \"2\"", false},
    };
    for (const Case& c : cases) {
        CountingPrintout printout(3);
        PrintResult result;
        Run(std::string("dialog DWPRINTDIALOG\n") + c.range + "\nclick 1\n", printout, result);
        EXPECT_EQ(result.outcome, PrintResult::Outcome::Printed) << c.range;
        EXPECT_EQ(result.wholePrintout, c.whole) << c.range;
    }
}

// Pages chosen past the printout's end print nothing: the run is not taken
// for a printed one (a label queue would be cleared for it), the job is
// cancelled rather than ended with no page, and the user is told.
TEST_F(PrinterTest, APageRangePastTheEndPrintsNothingAndFails) {
    CountingPrintout printout(2);
    PrintResult result;
    const std::string transcript =
        Run("dialog DWPRINTDIALOG\ncheck 105\ntype 107 \"5\"\ntype 109 \"9\"\nclick 1\nanswer OK\n", printout, result);
    EXPECT_EQ(result.outcome, PrintResult::Outcome::Failed);
    EXPECT_EQ(result.pagesPrinted, 0);
    EXPECT_EQ(transcript.find("print page"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("print abort\n"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("print end"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("box caption=\"Print Error\" text=\"'Diskwright: Test' not printed. None of the pages "
                              "chosen is in the printout.\" icon=stop"),
              std::string::npos)
        << transcript;
}

TEST_F(PrinterTest, BadCopiesOrPagesKeepTheDialogOpen) {
    struct Case {
        const char* actions;
        const char* text;
    };
    const Case cases[] = {
        {"type 111 \"0\"", "The number of copies must be from 1 to 999."},
        {"type 111 \"x\"", "The number of copies must be from 1 to 999."},
        {"check 105\ntype 107 \"3\"\ntype 109 \"2\"",
         "The pages to print must be numbers from 1 up, the first not after the last."},
        {"check 105\ntype 107 \"0\"", "The pages to print must be numbers from 1 up, the first not after the last."},
    };
    for (const Case& c : cases) {
        CountingPrintout printout(1);
        PrintResult result;
        const std::string transcript =
            Run(std::string("dialog DWPRINTDIALOG\n") + c.actions + "\nclick 1\nanswer OK\nclick 2\n", printout, result);
        EXPECT_NE(transcript.find(std::string("box caption=\"Print\" text=\"") + c.text +
                                  "\" icon=exclamation buttons=ok beep=1 owner=DWPRINTDIALOG -> OK\n"
                                  "dialog DWPRINTDIALOG end 2\n"),
                  std::string::npos)
            << c.actions << "\n" << transcript;
        EXPECT_EQ(result.outcome, PrintResult::Outcome::Declined);
    }
}

TEST_F(PrinterTest, ThePrintDialogNamesTheChosenPrinterWithItsPort) {
    class Peek : public PrintDialog {
    public:
        using PrintDialog::PrintDialog;
        std::string shown;

    protected:
        void Ok() override {
            shown = GetItemText(PrinterName, 80);
            PrintDialog::Ok();
        }
    };
    PrintChoice choice{driver.Printers("x"), 0};
    std::string shown;
    win::script::ScriptSession session("dialog DWPRINTDIALOG\nselect 113 \"Failing Printer\"\nclick 1\n");
    ASSERT_EQ(session.Run([&] {
        Peek dialog(nullptr, choice, PageInfo{});
        dialog.Execute();
        shown = dialog.shown;
    }),
              0);
    EXPECT_EQ(shown, "Failing Printer on LPT2:");
    EXPECT_EQ(choice.printer, 1u);
}

// The PDF file's path is in its edit, never in the printer's line, which
// has room for a short port only; a typed path is the printer's new path.
TEST_F(PrinterTest, ThePdfPrinterIsOnFileAndItsPathIsInTheEdit) {
    class Peek : public PrintDialog {
    public:
        using PrintDialog::PrintDialog;
        std::string shown;
        std::string path;

    protected:
        void Ok() override {
            shown = GetItemText(PrinterName, 80);
            path = GetItemText(PdfPath, 200);
            PrintDialog::Ok();
        }
    };
    dw::test::TempDirectory directory;
    const std::string offered = directory.File("Diskwright-Mail-Labels.pdf");
    PrintChoice choice{{{"PDF file", "FILE:", true, offered}}, 0};
    for (const std::string& typed : {std::string(), directory.File("labels.pdf")}) {
        win::script::ScriptSession session("dialog DWPRINTDIALOG\n" +
                                           (typed.empty() ? std::string() : "type 114 \"" + typed + "\"\n") +
                                           "click 1\n");
        Peek dialog(nullptr, choice, PageInfo{});
        ASSERT_EQ(session.Run([&] { dialog.Execute(); }), 0) << session.Transcript();
        const std::string path = typed.empty() ? offered : typed;
        EXPECT_EQ(dialog.shown, "PDF file on FILE:");
        EXPECT_EQ(dialog.path, path);
        EXPECT_EQ(choice.printers[0].path, path);
        EXPECT_EQ(choice.printers[0].port, "FILE:");
    }
}

TEST_F(PrinterTest, WithoutTheDialogTheDefaultPrinterPrints) {
    CountingPrintout printout(1);
    PrintResult result;
    win::script::ScriptSession session("");
    ASSERT_EQ(session.Run([&] { result = Printer(driver).Print(nullptr, printout, Prompt::None); }), 0);
    EXPECT_EQ(result.outcome, PrintResult::Outcome::Printed);
    EXPECT_EQ(driver.Lines(), (std::vector<std::string>{
                                  "print start title=\"Diskwright: Test\" printer=\"Recording Printer on LPT1:\"",
                                  "print page 1", "print text page=1 x=15 y=300 \"page 1\"", "print end"}));
}

// The sheet is Letter until the user chooses another; the choice is kept in
// the program's own small file, for labels and listings apart, and offered
// first at the next run. A file that says nothing sensible means Letter.
TEST_F(PrinterTest, TheSheetChosenLastIsOfferedAgainForItsKindOfPrintout) {
    class LabelPrintout : public CountingPrintout {
    public:
        LabelPrintout() : CountingPrintout(1) {}
        PageInfo GetPageInfo() const override {
            PageInfo info;
            info.use = SheetUse::Labels;
            return info;
        }
    };
    PrintResult result;
    LabelPrintout labels;
    std::string transcript = Run("dialog DWPRINTDIALOG\nselect 115 \"A4 (210 x 297 mm)\"\nclick 1\n", labels, result);
    EXPECT_NE(transcript.find("printer=\"Recording Printer on LPT1:\" sheet=A4\n"), std::string::npos) << transcript;
    EXPECT_EQ(labels.pageSize, (win::Size{2330, 3358}));
    std::ifstream file(SheetSettingsPath());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "label-sheet=A4\n");

    LabelPrintout again;
    transcript = Run("dialog DWPRINTDIALOG\nclick 1\n", again, result);
    EXPECT_NE(transcript.find("sheet=A4\n"), std::string::npos) << transcript;
    CountingPrintout listing(1);
    transcript = Run("dialog DWPRINTDIALOG\nclick 1\n", listing, result);
    EXPECT_EQ(transcript.find("sheet="), std::string::npos) << transcript;
    EXPECT_EQ(RememberedSheet(SheetUse::Listing), Sheet::Letter);

    std::ofstream(SheetSettingsPath(), std::ios::trunc) << "label-sheet=B5\n" << std::string(300, 'x') << "\n";
    EXPECT_FALSE(RememberedSheet(SheetUse::Labels).has_value());
    EXPECT_FALSE(RememberedSheet(SheetUse::Listing).has_value());
}

// Preview shows the printout's pages on the preview device, nothing
// printed; the printout starts again and the dialog comes back. A printout
// that cannot start again offers no preview.
TEST_F(PrinterTest, PreviewShowsThePagesAndComesBackToTheDialog) {
    class RestartingPrintout : public CountingPrintout {
    public:
        RestartingPrintout() : CountingPrintout(1) {}
        bool Restart() override {
            ++restarts;
            return true;
        }
        int restarts = 0;
    };
    RestartingPrintout printout;
    PrintResult result;
    const std::string transcript =
        Run("dialog DWPRINTDIALOG\nclick 116\ndialog DWPRINTDIALOG\nclick 1\n", printout, result);
    EXPECT_EQ(transcript,
              "dialog DWPRINTDIALOG open modal\n"
              "dialog DWPRINTDIALOG end 116\n"
              "print preview title=\"Diskwright: Test\" printer=\"Recording Printer on LPT1:\"\n"
              "print page 1\n"
              "print text page=1 x=15 y=300 \"page 1\"\n"
              "print preview end\n"
              "dialog DWPRINTDIALOG open modal\n"
              "dialog DWPRINTDIALOG end 1\n"
              "print start title=\"Diskwright: Test\" printer=\"Recording Printer on LPT1:\"\n"
              "dialog DWABORTDIALOG open modeless\n"
              "print page 1\n"
              "print text page=1 x=15 y=300 \"page 1\"\n"
              "print end\n"
              "dialog DWABORTDIALOG close\n");
    EXPECT_EQ(printout.restarts, 2);
    EXPECT_EQ(result.pagesPrinted, 1);

    CountingPrintout fixed(1);
    win::script::ScriptSession session("dialog DWPRINTDIALOG\nclick 116\n");
    EXPECT_NE(session.Run([&] { Printer(driver).Print(nullptr, fixed); }), 0);
    EXPECT_NE(session.Transcript().find("disabled"), std::string::npos) << session.Transcript();
}

}  // namespace
}  // namespace printing
