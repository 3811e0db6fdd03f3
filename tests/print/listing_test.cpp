// The listings written by the Print Options dialog, byte for byte, and where
// they go: the editor (kept or deleted) and the printer.

#include <gtest/gtest.h>

#include "disk/disk_node.h"
#include "listing_fixture.h"
#include "store/records.h"
#include "tree/bin_node.h"
#include "tree/box_node.h"
#include "tree/children_list.h"
#include "tree/lib_node.h"

namespace print_test {
namespace {

using diskview_test::FileSpec;
using diskview_test::Packed;
using print::ListKind;

constexpr const char* KeepIt = "dialog PRINTOPTIONDLG\nclick 1\nanswer YES\n";

store::CorRecord Correspondent(const std::string& first, const std::string& middle, const std::string& last) {
    store::CorRecord record;
    record.firstName = first;
    record.middleName = middle;
    record.lastName = last;
    return record;
}

TEST_F(ListingTest, AViewedDiskListsItsFilesByDirectoryWithDatesAndAttributes) {
    auto disk = MakeDisk("Letters", 2, 3,
                         {
                             {" :\\", "README.TXT", 1234, Packed(1993, 5, 3, 14, 5, 10), 0x20, "What it holds"},
                             {" :\\LETTERS", "AUNT.TXT", 77, Packed(2001, 12, 31, 23, 59, 58), 0x07, ""},
                             {" :\\letters", "BANK.TXT", 5, Packed(1980, 1, 1, 0, 0, 0), 0x00, "Loan"},
                             {" :\\LETTERS\\OLD", "A.B", 0, Packed(1999, 9, 9, 9, 9, 10), 0x3F, "All"},
                         });
    const std::string transcript = RunPrintOptions(KeepIt, ListKind::ViewDisk, {}, {disk.get(), {}});
    EXPECT_NE(transcript.find("box caption=\"Action?\" text=\"Do you want to keep the file: VIEWVOL.LST?\" "
                              "icon=question buttons=yesno beep=1 owner=PRINTOPTIONDLG -> YES"),
              std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("VIEWVOL.LST\"\n"), std::string::npos) << transcript;  // the editor's argument
    EXPECT_EQ(Listing("VIEWVOL.LST"),
              "Vol: Letters Label:LETTERS\r\n"
              "      Letters of Letters\r\n"
              "      Capacity:   1457664  Free Space:   1200128\r\n"
              "      :\\\r\n"
              "        README.TXT       1234 05/03/1993 14:05:10    ...A    What it holds\r\n"
              "      :\\LETTERS\r\n"
              "          AUNT.TXT         77 12/31/2001 23:59:58    RHS.    \r\n"
              "          BANK.TXT          5 01/01/1980 00:00:00    ....    Loan\r\n"
              "      :\\LETTERS\\OLD\r\n"
              "               A.B          0 09/09/1999 09:09:10    RHSA    All\r\n");
    // The listing read the files for itself and let them go again.
    ASSERT_NE(disk->Files(), nullptr);
    EXPECT_TRUE(disk->Files()->empty());
}

TEST_F(ListingTest, AViewedDiskKeepsTheFilesItsViewShows) {
    auto disk = MakeDisk("Letters", 2, 3, {{" :\\", "README.TXT", 1, 0, 0, ""}});
    ASSERT_TRUE(disk->LoadChildren());
    RunPrintOptions(KeepIt, ListKind::ViewDisk, {}, {disk.get(), {}});
    ASSERT_NE(disk->Files(), nullptr);
    EXPECT_EQ(disk->Files()->size(), 1u);
}

TEST_F(ListingTest, ADiskNeverScannedSaysSo) {
    auto disk = MakeDisk("Blank", 0, 3, {}, false);
    RunPrintOptions(KeepIt, ListKind::ViewDisk, {}, {disk.get(), {}});
    EXPECT_EQ(Listing("VIEWVOL.LST"),
              "Vol: Blank Label:LETTERS\r\n      Letters of Blank\r\n"
              "      Capacity:   1457664  Free Space:   1200128\r\n     Not Scanned\r\n");
}

TEST_F(ListingTest, ABinListsItsDisksAndWhomTheyWereMailedTo) {
    // The first correspondent of DWCOR.DAT lies at position 0, which a disk
    // cannot name: position 0 means "not mailed".
    ASSERT_EQ(WriteCorrespondent(Correspondent("Nobody", "N", "First")), 0);
    const std::int32_t may = WriteCorrespondent(Correspondent("May", "", "Smith"));
    auto first = MakeDisk("Atlas", 0, 3, {});
    auto second = MakeDisk("Bank", 0, 3, {});
    second->SetCorrespondentPosition(may);
    store::BinRecord binRecord;
    binRecord.name = "1993";
    binRecord.comment = "Old letters";
    auto bin = tree::BinNode::Load(binRecord);
    RunPrintOptions(KeepIt, ListKind::ViewBin, {{"Atlas", Item(first.get())}, {"Bank", Item(second.get())}},
                    {bin.get(), {}});
    EXPECT_EQ(Listing("VIEWBIN.LST"),
              "Bin: 1993, Old letters\r\n"
              "Vol: Atlas Label:LETTERS\r\n      Letters of Atlas\r\n"
              "      Capacity:   1457664  Free Space:   1200128\r\n \r\n"
              "Vol: Bank Label:LETTERS\r\n      Letters of Bank\r\n"
              "      Capacity:   1457664  Free Space:   1200128\r\n"
              "      Mailed To: May  Smith\r\n \r\n");
}

TEST_F(ListingTest, SelectedWritesOnlyTheSelectedLinesAndNothingWhenNoneIs) {
    auto first = MakeDisk("Atlas", 0, 3, {});
    auto second = MakeDisk("Bank", 0, 3, {});
    const std::string selected = "dialog PRINTOPTIONDLG\ncheck 110\nclick 1\nanswer YES\n";
    RunPrintOptions(selected, ListKind::DiskLabel, {{"Atlas", Item(first.get())}, {"Bank", Item(second.get())}});
    EXPECT_EQ(Listing("VOLLABEL.LST"), "");
    EXPECT_TRUE(start_->HostFileExists("VOLLABEL.LST"));
    RunPrintOptions(selected, ListKind::DiskLabel,
                    {{"Atlas", Item(first.get())}, {"Bank", Item(second.get()), true}});
    EXPECT_EQ(Listing("VOLLABEL.LST"), "Vol: Bank Label:LETTERS\r\n      Letters of Bank\r\n"
                                       "      Capacity:   1457664  Free Space:   1200128\r\n \r\n");
}

TEST_F(ListingTest, TheFileNameComesFromTheEditAndNeverLeavesTheStartDirectory) {
    struct Case {
        const char* typed;
        const char* file;  // "" when refused
    };
    const Case cases[] = {
        {"", "DWTEMP.LST"},
        {"letters", "LETTERS.LST"},
        {"LETTERS12", "LETTERS1.LST"},  // the edit takes eight characters
        {"..\\\\X", ""},
        {"C:X", ""},
        {"A.B", ""},
        {"\\\\X", ""},
    };
    auto disk = MakeDisk("Atlas", 0, 3, {});
    for (const Case& c : cases) {
        const std::string script = std::string("dialog PRINTOPTIONDLG\ntype 101 \"") + c.typed + "\"\nclick 1\n" +
                                   (*c.file ? "answer YES\n" : "answer OK\n");
        const std::string transcript =
            RunPrintOptions(script, ListKind::DiskLabel, {{"Atlas", Item(disk.get())}});
        if (*c.file) {
            EXPECT_NE(Listing(c.file), "") << c.typed;
        } else {
            EXPECT_NE(transcript.find("box caption=\"Error\" text=\"Unable to open output file.\" icon=stop "
                                      "buttons=ok beep=1 owner=PRINTOPTIONDLG -> OK"),
                      std::string::npos)
                << c.typed << "\n" << transcript;
            EXPECT_EQ(transcript.find("exec "), std::string::npos) << c.typed;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(start_->HostFolder().parent_path() / "X.LST"));
}

TEST_F(ListingTest, NoToTheKeepQuestionDeletesTheListing) {
    auto disk = MakeDisk("Atlas", 0, 3, {});
    RunPrintOptions("dialog PRINTOPTIONDLG\nclick 1\nanswer NO\n", ListKind::DiskLabel, {{"Atlas", Item(disk.get())}});
    EXPECT_FALSE(start_->HostFileExists("VOLLABEL.LST"));
}

TEST_F(ListingTest, CorrespondentsAreListedWithTheLinesTheyHave) {
    store::CorRecord full = Correspondent("May", "", "Smith");
    full.salutation = "Mrs.";
    full.title = "Aunt";
    full.company = "Smith & Co.";
    full.address = "12";
    full.street = "Elm Street";
    full.unit = "Apt 3";
    full.city = "Springfield";
    full.state = "IL";
    full.zip = "62701";
    full.country = "USA";
    full.areaCode = "217";
    full.telephone = "555-0100";
    store::CorRecord sparse = Correspondent("Bob", "B", "Jones");
    sparse.street = "Main Street";  // without a house number no street line
    RunPrintOptions(KeepIt, ListKind::Correspondents,
                    {{"Smith, May", reinterpret_cast<win::ItemData>(&full)},
                     {"Jones, Bob", reinterpret_cast<win::ItemData>(&sparse)}});
    EXPECT_EQ(Listing("CORLIST.LST"),
              "Mrs. May  Smith\r\nAunt\r\nSmith & Co.\r\n12 Elm Street Apt 3\r\nSpringfield IL 62701\r\nUSA\r\n"
              "217 555-0100\r\n \r\n"
              "Bob B Jones\r\n \r\n");
}

TEST_F(ListingTest, RepositoryEntriesGoByTheirListText) {
    store::LibRecord libraryRecord;
    libraryRecord.identifier = LibraryId;
    libraryRecord.name = "Home";
    libraryRecord.comment = "All";
    auto library = tree::LibNode::Load(libraryRecord);  // as a view's object: no children list
    auto disk = MakeDisk("Atlas", 0, 3, {});
    // With subordinates: the library's box, the box's bin and the bin's disk
    // (read for the listing, released afterwards).
    RunPrintOptions("dialog PRINTOPTIONDLG\ncheck 107\nclick 1\nanswer YES\n", ListKind::RepositoryName,
                    {{"Lib Home", Item(library.get())}, {"Vol Atlas", Item(disk.get())}, {"Xyz", Item(disk.get())}});
    EXPECT_EQ(Listing("REPNAME.LST"),
              "Lib:  Home, All\r\nBox: Letters Box, \r\nBin: 1993, \r\n"
              "Vol: Atlas Label:LETTERS\r\n      Letters of Atlas\r\n"
              "      Capacity:   1457664  Free Space:   1200128\r\n \r\n"
              "Vol: Atlas Label:LETTERS\r\n      Letters of Atlas\r\n"
              "      Capacity:   1457664  Free Space:   1200128\r\n \r\n");
    EXPECT_TRUE(library->Children()->IsEmpty());
}

TEST_F(ListingTest, PrintingAListingPrintsItsLinesPageByPageAndDeletesIt) {
    std::vector<FileSpec> files;
    for (int i = 0; i < 30; ++i) files.push_back({" :\\", "F" + std::to_string(i) + ".TXT", i, 0, 0, ""});
    auto disk = MakeDisk("Atlas", 0, 3, files);
    const std::string transcript =
        RunPrintOptions("dialog PRINTOPTIONDLG\ncheck 104\nclick 1\ndialog DWPRINTDIALOG\nclick 1\n",
                        ListKind::ViewDisk, {}, {disk.get(), {}});
    // 34 lines: 25 on a page (300 to 2700, 100 apart), 9 on the next.
    EXPECT_NE(transcript.find("print page 1\nprint text page=1 x=15 y=300 \"Vol: Atlas Label:LETTERS\"\n"),
              std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("print text page=1 x=15 y=2700 "), std::string::npos);
    EXPECT_EQ(transcript.find("print text page=1 x=15 y=2800 "), std::string::npos);
    EXPECT_NE(transcript.find("print page 2\nprint text page=2 x=15 y=300 "), std::string::npos);
    EXPECT_NE(transcript.find("print text page=2 x=15 y=1100 "), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("print text page=2 x=15 y=1200 "), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("print page 3"), std::string::npos);
    EXPECT_FALSE(start_->HostFileExists("VIEWVOL.LST"));
}

// The recording printer's page is 2400 units wide: 79 characters from x 15.
TEST_F(ListingTest, ALineWiderThanThePageGoesOnOnTheNextLine) {
    const std::string toPrinter = "dialog PRINTOPTIONDLG\ncheck 104\nclick 1\ndialog DWPRINTDIALOG\nclick 1\n";
    auto disk = MakeDisk("Atlas", 0, 3,
                         {{" :\\", "BUDGET.WK1", 1234, Packed(1993, 5, 3, 14, 5, 10), 0x20,
                           "Budget figures for the second quarter, final draft"},
                          {" :\\", "NOTES.TXT", 1, Packed(1993, 5, 3, 14, 5, 10), 0x20, std::string(50, 'Y')}});
    std::string transcript = RunPrintOptions(toPrinter, ListKind::ViewDisk, {}, {disk.get(), {}});
    EXPECT_NE(transcript.find("print text page=1 x=15 y=700 \"        BUDGET.WK1       1234 05/03/1993 14:05:10"
                              "    ...A    Budget figures for\"\n"
                              "print text page=1 x=15 y=800 \"the second quarter, final draft\"\n"
                              "print text page=1 x=15 y=900 \"         NOTES.TXT          1 05/03/1993 14:05:10"
                              "    ...A\"\n"
                              "print text page=1 x=15 y=1000 \"" + std::string(50, 'Y') + "\"\n"),
              std::string::npos)
        << transcript;

    // Without a blank to break at, the line is cut where the page ends.
    transcript = RunPrintOptions(toPrinter, ListKind::FileName, {{std::string(120, 'Z'), Item(disk.get())}});
    EXPECT_NE(transcript.find("y=600 \"     " + std::string(74, 'Z') + "\"\nprint text page=1 x=15 y=700 \"" +
                              std::string(46, 'Z') + "\"\nprint end"),
              std::string::npos)
        << transcript;
}

TEST_F(ListingTest, AnAbortedOrFailedPrintLeavesNoListingBehind) {
    auto disk = MakeDisk("Atlas", 0, 3, {});
    const char* scripts[] = {
        "dialog PRINTOPTIONDLG\ncheck 104\nclick 1\ndialog DWPRINTDIALOG\nclick 1\ndialog DWABORTDIALOG\nclick 2\n"
        "answer OK\n",
        "dialog PRINTOPTIONDLG\ncheck 104\nclick 1\ndialog DWPRINTDIALOG\nselect 113 \"Failing Printer\"\nclick 1\n"
        "answer OK\n",
        "dialog PRINTOPTIONDLG\ncheck 104\nclick 1\ndialog DWPRINTDIALOG\nclick 2\n",
    };
    for (const char* script : scripts) {
        const std::string transcript = RunPrintOptions(script, ListKind::DiskLabel, {{"Atlas", Item(disk.get())}});
        EXPECT_FALSE(start_->HostFileExists("VOLLABEL.LST")) << script;
        if (transcript.find("print start") != std::string::npos) {
            EXPECT_NE(transcript.find("box caption=\"Print Error\" text=\"'Diskwright: List' not printed."),
                      std::string::npos)
                << transcript;
        }
    }
}

}  // namespace
}  // namespace print_test
