// Mail labels on the recording printer (300 dpi, L = 60, every character 30
// wide): where each label goes on each stock and across, the page breaks,
// and the edit dialog for lines too wide.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/print/recording/recording_printer.h"
#include "platform/win/script/script_session.h"
#include "print/mail_label_printout.h"
#include "resources/embedded_resources.h"

namespace print {
namespace {

class MailLabelPrintoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto error = resources::InstallEmbedded();
        ASSERT_FALSE(error) << *error;
    }

    // `count` labels of correspondents "Name1" ... queued oldest first; the
    // text lines the recorder wrote.
    std::vector<std::string> Print(int count, std::int16_t stock, int across, const std::string& script = "",
                                   std::string street = "Main St") {
        MailLabelQueue queue;
        for (int k = 1; k <= count; ++k) {
            store::CorRecord record;
            record.firstName = "F";
            record.lastName = "Name" + std::to_string(k);
            record.street = street;
            record.city = "City";
            record.state = "IL";
            queue.AddOwned(record);
        }
        MailLabelSetup setup{FindMailLabelStock(stock), across, 114, false};
        printing::RecordingPrinterDriver driver;
        win::script::ScriptSession session(script);
        session.Run([&] {
            MailLabelPrintout printout(queue, setup, nullptr);
            printing::Printer(driver).Print(nullptr, printout, printing::Prompt::None);
        });
        transcript_ = session.Transcript();
        std::vector<std::string> texts;
        for (const std::string& line : driver.Lines())
            if (line.rfind("print text", 0) == 0 || line.rfind("print page", 0) == 0) texts.push_back(line);
        return texts;
    }

    std::string transcript_;
};

std::string Text(int page, int x, int y, const std::string& text) {
    return "print text page=" + std::to_string(page) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
           " \"" + text + "\"";
}

TEST_F(MailLabelPrintoutTest, ThreeAcrossFillsARowNewestFirstWithEmptyLinesKeepingTheirPlace) {
    // 1.0x2.625: first row at 150, columns at 45, 871 and 1697; S = (300 - 300) / 7 = 0.
    EXPECT_EQ(Print(3, 116, 3), (std::vector<std::string>{
                                    "print page 1",
                                    Text(1, 45, 210, "F Name3"), Text(1, 45, 270, "Main St"), Text(1, 45, 330, "City,IL"),
                                    Text(1, 871, 210, "F Name2"), Text(1, 871, 270, "Main St"), Text(1, 871, 330, "City,IL"),
                                    Text(1, 1697, 210, "F Name1"), Text(1, 1697, 270, "Main St"),
                                    Text(1, 1697, 330, "City,IL"),
                                }));
}

TEST_F(MailLabelPrintoutTest, PagesBreakAtTheRowsAPageHoldsOrTheStocksRowLimit) {
    struct Case {
        std::int16_t stock;
        int across;
        int labels;
        std::size_t onFirstPage;
    };
    // 31 on 1.0x2.625: 30 (10 rows of 3) and 1; 15 on 1.333x4.0: 14 (7 rows
    // of 2) and 1; one across on 0.938x3.50: the 10 rows of 281 + 19 that
    // end inside the page's 3150, and 1.
    for (const Case c : {Case{116, 3, 31, 30}, Case{120, 2, 15, 14}, Case{101, 1, 11, 10}}) {
        const auto lines = Print(c.labels, c.stock, c.across);
        const auto page2 = std::find(lines.begin(), lines.end(), "print page 2");
        ASSERT_NE(page2, lines.end()) << c.stock;
        EXPECT_EQ(std::size_t(page2 - lines.begin() - 1), c.onFirstPage * 3) << c.stock;
        EXPECT_EQ(std::size_t(lines.end() - page2 - 1), 3u) << c.stock;
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "print page 3"), lines.end()) << c.stock;
    }
}

TEST_F(MailLabelPrintoutTest, TwoAcrossAndOneAcrossColumnsAndRows) {
    // 1.0x4.0 two across: columns at 38 + 10 and 38 + 1200 + 56.
    const auto two = Print(3, 117, 2);
    EXPECT_EQ(two[1], Text(1, 48, 210, "F Name3"));
    EXPECT_EQ(two[4], Text(1, 1294, 210, "F Name2"));
    EXPECT_EQ(two[7], Text(1, 48, 510, "F Name1"));
    // 0.938x3.50 one across: S = (281 - 300) / 7 = -2 would end the fifth
    // line below the label (4 x 58 + 50 > 281): the lines stand the font's
    // 50 + 2 apart. Each label 281 + 19 lower.
    const auto one = Print(2, 101, 1);
    EXPECT_EQ(one[1], Text(1, 0, 52, "F Name2"));
    EXPECT_EQ(one[4], Text(1, 0, 352, "F Name1"));
}

TEST_F(MailLabelPrintoutTest, ALineTooWideIsEditedUntilItFits) {
    // 1.0x2.625 leaves 698 units: 23 characters. The dialog comes back while
    // the line is still too wide.
    const std::string wide(24, 's');
    const auto lines = Print(1, 116, 3,
                             "dialog EDITMAILLABELDLG\nclick 1\n"
                             "dialog EDITMAILLABELDLG\ntype 103 \"Short St\"\nclick 1\n",
                             wide);
    EXPECT_EQ(lines[2], Text(1, 45, 270, "Short St")) << transcript_;
    std::size_t shown = 0;
    for (std::size_t at = transcript_.find("dialog EDITMAILLABELDLG open"); at != std::string::npos;
         at = transcript_.find("dialog EDITMAILLABELDLG open", at + 1))
        ++shown;
    EXPECT_EQ(shown, 2u) << transcript_;
}

}  // namespace
}  // namespace print
