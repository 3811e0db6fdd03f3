// Disk labels on the recording printer: where each label's lines stand, to
// the device unit, for each stock and number across, with page breaks; what
// a label holds for each contents option.

#include <gtest/gtest.h>

#include <deque>
#include <regex>

#include "disk/disk_label_entry.h"
#include "platform/print/printer.h"
#include "platform/print/recording/recording_printer.h"
#include "print/disk_label_printout.h"
#include "store/settings.h"
#include "view_disk_fixture.h"

namespace print_test {
namespace {

using diskview_test::FileSpec;

struct Text {
    int page;
    int x;
    int y;
    std::string text;
    friend bool operator==(const Text&, const Text&) = default;
};

std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << "page " << t.page << " " << t.x << "," << t.y << " \"" << t.text << "\"";
}

class DiskLabelPrintoutTest : public diskview_test::ViewDiskTest {
protected:
    void Settings(int size, int across, int contents, int names) {
        store::UserSettings& working = store::WorkingSettings();
        working.diskLabelSize = std::int16_t(size);
        working.diskAcross = std::int16_t(across);
        working.diskLabelContents = std::int16_t(contents);
        working.diskLabelNames = std::int16_t(names);
    }

    // `count` labels of disks named D1, D2 ... (DOS label L1, L2 ...).
    std::deque<std::unique_ptr<disk::DiskLabelEntry>> Entries(int count, const std::vector<FileSpec>& files = {},
                                                              const std::string& library = "Home",
                                                              const std::string& box = "Letters Box",
                                                              const std::string& bin = "1993") {
        std::deque<std::unique_ptr<disk::DiskLabelEntry>> entries;
        for (int i = 1; i <= count; ++i) {
            auto disk = MakeDisk("D" + std::to_string(i), 0, 3, files);
            disk->SetLabel("L" + std::to_string(i));
            entries.push_back(disk::DiskLabelEntry::FromDisk(*disk, library, box, bin));
        }
        return entries;
    }

    // Prints without the print dialog, answering what the script says; the
    // texts drawn, in order.
    std::vector<Text> Print(std::deque<std::unique_ptr<disk::DiskLabelEntry>> entries, const std::string& script = "") {
        print::DiskLabelPrintout printout(std::move(entries));
        win::script::ScriptSession session(script);
        EXPECT_EQ(session.Run([&] { printing::Printer(driver_).Print(nullptr, printout, printing::Prompt::None); }),
                  0)
            << session.Transcript();
        std::vector<Text> texts;
        const std::regex line(R"re(print text page=(\d+) x=(-?\d+) y=(-?\d+) "(.*)")re");
        pages_ = 0;
        for (const std::string& l : driver_.Lines()) {
            std::smatch m;
            if (std::regex_match(l, m, line))
                texts.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), m[4]});
            else if (l.starts_with("print page ")) ++pages_;
        }
        return texts;
    }

    // The first line of every label: the texts that begin with "L<digit>".
    static std::vector<Text> LabelOrigins(const std::vector<Text>& texts) {
        std::vector<Text> origins;
        for (const Text& t : texts)
            if (t.text.size() > 1 && t.text[0] == 'L' && std::isdigit(static_cast<unsigned char>(t.text[1])))
                origins.push_back(t);
        return origins;
    }

    printing::RecordingPrinterDriver driver_;
    int pages_ = 0;
};

const std::string Rule36(36, '_');  // W - 2 M = 1106 on the 1.5x4.0 stock

TEST_F(DiskLabelPrintoutTest, ThirteenLabelsTwoAcrossFillAPageOfTwelveAndOneOfOne) {
    Settings(102, 107, 9, 0);
    const std::vector<Text> texts = Print(Entries(13));
    EXPECT_EQ(pages_, 2);
    const std::vector<Text> origins = LabelOrigins(texts);
    ASSERT_EQ(origins.size(), 13u);
    // Columns at C1 = 56 and C1 + W + M = 1303; rows 450 apart from U = 300.
    EXPECT_EQ(origins[0], (Text{1, 56, 300, "L1"}));
    EXPECT_EQ(origins[1], (Text{1, 1303, 300, "L2"}));
    EXPECT_EQ(origins[2], (Text{1, 56, 750, "L3"}));
    EXPECT_EQ(origins[11], (Text{1, 1303, 2550, "L12"}));
    EXPECT_EQ(origins[12], (Text{2, 56, 300, "L13"}));
    // Lines only: the label, then a rule on each of the other seven lines.
    // The era's pitch, (450 - 3 x 60) div 7 = 38, would run letters 50 tall
    // into each other: the lines stand 50 + 2 apart, as many as the label
    // holds (the last ends at 300 + 7 x 52 + 50 = 714 of 750).
    const std::vector<Text> first(texts.begin(), texts.begin() + 8);
    EXPECT_EQ(first, (std::vector<Text>{{1, 56, 300, "L1"},
                                        {1, 56, 352, Rule36},
                                        {1, 56, 404, Rule36},
                                        {1, 56, 456, Rule36},
                                        {1, 56, 508, Rule36},
                                        {1, 56, 560, Rule36},
                                        {1, 56, 612, Rule36},
                                        {1, 56, 664, Rule36}}));
}

TEST_F(DiskLabelPrintoutTest, ThreeAcrossColumnsKeepOnePitchAndThreeRowsMakeAPage) {
    Settings(125, 108, 9, 0);
    const std::vector<Text> origins = LabelOrigins(Print(Entries(10)));
    EXPECT_EQ(pages_, 2);
    ASSERT_EQ(origins.size(), 10u);
    // C1 = 38, then W + M = 855 further each; rows 75 + 825 apart from U = 150.
    EXPECT_EQ(origins[0], (Text{1, 38, 150, "L1"}));
    EXPECT_EQ(origins[1], (Text{1, 893, 150, "L2"}));
    EXPECT_EQ(origins[2], (Text{1, 1748, 150, "L3"}));
    EXPECT_EQ(origins[3], (Text{1, 38, 1050, "L4"}));
    EXPECT_EQ(origins[8], (Text{1, 1748, 1950, "L9"}));
    EXPECT_EQ(origins[9], (Text{2, 38, 150, "L10"}));
}

TEST_F(DiskLabelPrintoutTest, OneAcrossEveryLabelIsAPage) {
    struct Case {
        int size;
        int x;
    };
    for (const Case c : {Case{101, 0}, Case{110, 113}}) {
        driver_.ClearLines();
        Settings(c.size, 106, 9, 0);
        const std::vector<Text> origins = LabelOrigins(Print(Entries(3)));
        EXPECT_EQ(pages_, 3) << c.size;
        ASSERT_EQ(origins.size(), 3u) << c.size;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(origins[std::size_t(i)], (Text{i + 1, c.x, 54, "L" + std::to_string(i + 1)})) << c.size;
    }
}

// DW.INI may pair a stock with another number across than the set-up gives
// it; the labels still go where the stock has them, never off the page.
TEST_F(DiskLabelPrintoutTest, TheStockDecidesHowManyLabelsStandAcross) {
    Settings(101, 108, 9, 0);
    std::vector<Text> origins = LabelOrigins(Print(Entries(2)));
    EXPECT_EQ(pages_, 2);
    EXPECT_EQ(origins, (std::vector<Text>{{1, 0, 54, "L1"}, {2, 0, 54, "L2"}}));

    driver_.ClearLines();
    Settings(125, 107, 9, 0);
    origins = LabelOrigins(Print(Entries(3)));
    EXPECT_EQ(pages_, 1);
    EXPECT_EQ(origins, (std::vector<Text>{{1, 38, 150, "L1"}, {1, 893, 150, "L2"}, {1, 1748, 150, "L3"}}));
}

TEST_F(DiskLabelPrintoutTest, NamesThatDoNotFitGoOnTheNextLineWithoutTheirComma) {
    Settings(101, 106, 9, 64 | 32 | 16 | 8);
    const std::string longName(20, 'B');
    const std::vector<Text> texts = Print(Entries(1, {}, "Home", longName, "1993"));
    // W = 1425: "L1,Home" and ",BBB..." (21 letters) fit together (27 + 60 < 1425 / 30);
    // with ",1993" and ",D1" too.
    ASSERT_GE(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "L1,Home," + longName + ",1993,D1");

    driver_.ClearLines();
    const std::string veryLong(20, 'C');
    const std::vector<Text> wrapped = Print(Entries(1, {}, veryLong, veryLong, veryLong));
    // "L1,CCC..." and ",CCC..." fit (23 + 21 letters and the 60 kept free
    // are 1380 < 1425); the bin's piece no longer does and starts the next
    // line without its comma; the disk's name follows it there.
    ASSERT_GE(wrapped.size(), 3u);
    EXPECT_EQ(wrapped[0], (Text{1, 0, 54, "L1," + veryLong + "," + veryLong}));
    // Lines 52 apart: 58 would end the sixth below the label.
    EXPECT_EQ(wrapped[1], (Text{1, 0, 106, veryLong + ",D1"}));
    EXPECT_EQ(wrapped[2], (Text{1, 0, 158, std::string(47, '_')}));

    // The library's name goes on the first line without a test: on the
    // 2.75-inch stock it runs past the label's 825 units (32 letters, 960).
    driver_.ClearLines();
    Settings(110, 106, 9, 64);
    auto entries = Entries(1, {}, veryLong);
    entries.front()->SetLabel("XXXXXXXXXXX");
    const std::vector<Text> library = Print(std::move(entries));
    ASSERT_GE(library.size(), 1u);
    EXPECT_EQ(library[0].text, "XXXXXXXXXXX," + veryLong);
}

TEST_F(DiskLabelPrintoutTest, ProgramFilesFollowTheLabelEachWithAComma) {
    Settings(101, 106, 107, 0);
    const std::vector<Text> texts = Print(Entries(1, {{" :\\", "A.EXE", 1, 0, 0, ""},
                                                      {" :\\", "B.TXT", 1, 0, 0, ""},
                                                      {" :\\", "C.COM", 1, 0, 0, ""},
                                                      {" :\\", "SETUP.BAT", 1, 0, 0, ""}}));
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[1], (Text{1, 0, 106, "A.EXE,C.COM,SETUP.BAT,"}));
    EXPECT_EQ(texts.size(), 6u);  // label, files, four rules
    EXPECT_EQ(texts[2].text, std::string(47, '_'));
}

TEST_F(DiskLabelPrintoutTest, AFileListStopsAtTheLabelsLastLine) {
    Settings(101, 106, 113, 0);
    std::vector<FileSpec> files;
    for (int i = 0; i < 100; ++i) files.push_back({" :\\", "FILE" + std::to_string(100 + i) + ".TXT", 1, 0, 0, ""});
    const std::vector<Text> texts = Print(Entries(1, files));
    ASSERT_EQ(texts.size(), 6u);  // N = 6 lines, nothing beyond
    EXPECT_EQ(texts[1].text, "FILE100.TXT,FILE101.TXT,FILE102.TXT,");
    EXPECT_EQ(texts[5].y, 54 + 5 * 52);
    EXPECT_EQ(pages_, 1);
}

TEST_F(DiskLabelPrintoutTest, ANoteIsAskedForEachLabelAndWrappedAtWords) {
    Settings(101, 106, 105, 0);
    const std::string script =
        "dialog VOLLABELNOTEDLG\n"
        "type 112 \"Copies of the letters to the bank and the insurance, and the answers they sent back\"\n"
        "click 1\n"
        "dialog VOLLABELNOTEDLG\nclick 1\n";
    const std::vector<Text> texts = Print(Entries(2), script);
    ASSERT_EQ(texts.size(), 12u);
    // 1425 wide, 60 kept free: 45 characters at most on a line.
    EXPECT_EQ(texts[1].text, "Copies of the letters to the bank and the");
    EXPECT_EQ(texts[2].text, "insurance, and the answers they sent back");
    EXPECT_EQ(texts[3].text, std::string(47, '_'));
    // The second label's note was left untouched: rules only.
    EXPECT_EQ(texts[7].text, std::string(47, '_'));
}

TEST_F(DiskLabelPrintoutTest, AFontTooLargeForTheLabelPrintsNothing) {
    Settings(-1, 106, 9, 0);
    print::DiskLabelPrintout printout(Entries(2));
    win::script::ScriptSession session("");
    ASSERT_EQ(session.Run([&] { printing::Printer(driver_).Print(nullptr, printout, printing::Prompt::None); }), 0);
    EXPECT_TRUE(printout.LayoutFailed());
    for (const std::string& line : driver_.Lines()) EXPECT_FALSE(line.starts_with("print text")) << line;
}

}  // namespace
}  // namespace print_test
