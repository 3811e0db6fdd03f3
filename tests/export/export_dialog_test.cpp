// The Export command's dialog on the search catalogue: the file it writes
// holds the same bytes as `diskwright export` gives for the same place, a
// file already there is replaced only when the user says so, and the
// messages it shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "command_line/command_line.h"
#include "export/export_dialog.h"
#include "search/disk_search_dialogs.h"
#include "search/lines_export.h"
#include "search/mailed_search_dialog.h"
#include "search_fixture.h"
#include "store/data_files.h"

namespace search_test {
namespace {

// Runs the export dialog from scripts and compares the file it leaves in the host folder, byte for
// byte, with what command_line::Run writes for matching arguments. Export opens the dialog from a
// main window, while the search tests run a search dialog and reach the export dialog through its
// button 616. Both routes work on the same fixture catalogue, so the terminal's output serves as
// the expected value. The two disk-list tests split the CSV into rows first, because they expect
// only some of the catalogue's rows.
class ExportDialogTest : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        exporting::InstallSearchLinesExport();
    }
    void TearDown() override {
        // The exporter is installed through a free function, not held by the fixture, so it has to
        // be taken out here or it would stay for the next test.
        search::InstallLinesExporter(nullptr);
        SearchTest::TearDown();
    }

    std::string HostText(const std::filesystem::path& path) const {
        // Binary mode keeps line ends as they were written. A file that cannot be opened reads as
        // an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // What `diskwright export` (or another verb) writes for these arguments.
    std::string FromTerminal(std::vector<std::string> words, const char* verb = "export") {
        // The command line opens the data files for itself, so records still buffered in this
        // process's open streams must reach the disk first.
        for (store::DataFile file : store::AllDataFiles)
            if (store::GetDataFile(file).IsOpen()) store::GetDataFile(file).Stream().Flush();
        const std::string output = (start_->ScratchFolder() / "terminal.out").string();
        // The given words end up in the middle: {"--format", "csv"} becomes diskwright export
        // --format csv --output <scratch>/terminal.out.
        words.insert(words.begin(), {"diskwright", verb});
        words.insert(words.end(), {"--output", output});
        // These pointers lead into the strings of `words`, so nothing may be added to `words`
        // after this point.
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        setenv("DW_HOME", start_->HostFolder().c_str(), 1);
        // EXPECT and not ASSERT, which needs a function returning void; a failed run also still
        // reaches the unsetenv below.
        EXPECT_EQ(command_line::Run(int(argv.size()), argv.data()), 0) << verb;
        unsetenv("DW_HOME");
        return HostText(output);
    }

    void Export(const std::string& script, std::optional<exporting::SelectedRepository> selected = std::nullopt) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Run(script, [&](TestMainWindow& window) { exporting::RunExportCommand(&window, selected); }), 0);
    }
};

TEST_F(ExportDialogTest, EachFormatWritesWhatTheCommandLineWrites) {
    const struct {
        const char* check;
        const char* file;
        const char* format;
    } cases[] = {{"", "DWEXPORT.CSV", "csv"},
                 {"check 302\n", "DWEXPORT.JSN", "json"},
                 {"check 303\n", "DWEXPORT.HTM", "html"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // No name is typed, so the file name is the dialog's own and must follow the format:
        // "check 302" alone turns DWEXPORT.CSV into DWEXPORT.JSN. The first case checks nothing,
        // which makes CSV the default.
        Export(std::string("dialog EXPORTDLG\n") + c.check + "click 1\nanswer OK\n");
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0], std::string("box caption=\"Notification\" text=\"The catalogue has been exported to "
                                          "C:\\\\DISKWRT\\\\") + c.file + ".\" icon=exclamation buttons=ok beep=1 "
                                          "owner=EXPORTDLG -> OK");
        EXPECT_EQ(HostText(start_->HostPath(c.file)), FromTerminal({"--format", c.format}));
    }
}

TEST_F(ExportDialogTest, TheSelectedBinAlone) {
    // Disk Drawer: identifier 0, as the search catalogue's first bin.
    Export("dialog EXPORTDLG\ncheck 312\ntype 321 \"C:\\\\DISKWRT\\\\DRAWER.CSV\"\nclick 1\nanswer OK\n",
           exporting::SelectedRepository{store::Level::Bin, 0, "Disk Drawer"});
    const std::string exported = HostText(start_->HostPath("DRAWER.CSV"));
    EXPECT_EQ(exported, FromTerminal({"--format", "csv", "--place", "Library One/Utilities/Disk Drawer"}));
    // Equality alone would also hold if both sides ignored the place, so one name from the bin and
    // one from outside it are looked for as well.
    EXPECT_NE(exported.find("Linux Tools"), std::string::npos);
    EXPECT_EQ(exported.find("Games"), std::string::npos);
}

TEST_F(ExportDialogTest, AFileThereIsReplacedOnlyWhenTheUserSaysYes) {
    start_->WriteHostFile("DWEXPORT.CSV", {'o', 'l', 'd'});
    // After NO the dialog is still open, and "click 2" is needed to close it.
    Export("dialog EXPORTDLG\nclick 1\nanswer NO\nclick 2\n");
    EXPECT_EQ(HostText(start_->HostPath("DWEXPORT.CSV")), "old");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "box caption=\"Action?\" text=\"C:\\\\DISKWRT\\\\DWEXPORT.CSV already exists.\\nDo you want to replace it?\" "
                          "icon=question buttons=yesno beep=1 owner=EXPORTDLG -> NO");
    // The old file is still there, so two boxes come: the question, then the notification.
    Export("dialog EXPORTDLG\nclick 1\nanswer YES\nanswer OK\n");
    EXPECT_EQ(HostText(start_->HostPath("DWEXPORT.CSV")), FromTerminal({"--format", "csv"}));
}

TEST_F(ExportDialogTest, AnEmptyOrImpossibleNameIsRefusedAndTheDialogStays) {
    // Both names are tried in one run of the dialog, which works only if the first refusal leaves
    // it open.
    Export("dialog EXPORTDLG\ntype 321 \"\"\nclick 1\nanswer OK\n"
           "type 321 \"Q:\\\\X.CSV\"\nclick 1\nanswer OK\nclick 2\n");
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_NE(Boxes()[0].find("Please name the file to export to."), std::string::npos);
    EXPECT_NE(Boxes()[1].find("Unable to export to Q:\\\\X.CSV."), std::string::npos) << Boxes()[1];
}

TEST_F(ExportDialogTest, TheLinesOfAFileSearchAreTheRowsFindGives) {
    const struct {
        const char* dialog;
        const char* criterion;
        const char* format;
        const char* file;
        std::vector<std::string> find;
    } cases[] = {
        {"SRCHVOLBYFILENAMEDLG", "type 159 \"readme\"\n", "", "LINES.CSV", {"readme", "--format", "csv"}},
        {"SRCHVOLBYDATEDLG", "check 113\ntype 159 \"12/31/1992\"\n", "check 302\n", "LINES.JSN",
         {"--after", "12/31/1992", "--format", "json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Once the export dialog closes, control is back in the search dialog, which the last
        // "click 2" ends.
        const std::string script = std::string("dialog ") + c.dialog + "\n" + c.criterion + "click 415\nclick 616\n" +
                                   "dialog EXPORTDLG\n" + c.format +
                                   "type 321 \"C:\\\\DISKWRT\\\\" + c.file + "\"\nclick 1\nanswer OK\n" +
                                   "dialog " + c.dialog + "\nclick 2\n";
        ASSERT_EQ(Run(script,
                      [&](TestMainWindow&) {
                          if (std::string(c.dialog) == "SRCHVOLBYDATEDLG") {
                              search::SrchVolByDateDlg dialog;
                              dialog.Execute();
                          } else {
                              search::SrchVolByFileNameDlg dialog;
                              dialog.Execute();
                          }
                      }),
                  0);
        // The verb "find" takes the place of "export", so the second case runs diskwright find
        // --after 12/31/1992 --format json.
        EXPECT_EQ(HostText(start_->HostPath(c.file)), FromTerminal(c.find, "find"));
    }
}

// The rows of a CSV text (no field of the search catalogue needs quotes).
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) {
        // getline cuts at the line feed only, so the carriage return of a CR LF pair would
        // otherwise stick to the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::istringstream fieldsIn(line);
        // A trailing empty field is lost here: "a,b," gives two fields. Rows can therefore be
        // short, and callers check the size before reading row[3].
        for (std::string field; std::getline(fieldsIn, field, ',');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

TEST_F(ExportDialogTest, TheLinesOfADiskSearchAreItsDisksInListOrderWithTheirFiles) {
    ASSERT_EQ(Run("dialog SRCHVOLBYLABELDLG\ntype 159 \"l\"\nclick 415\nclick 616\ndialog EXPORTDLG\n"
                  "type 321 \"C:\\\\DISKWRT\\\\DISKS.CSV\"\nclick 1\nanswer OK\ndialog SRCHVOLBYLABELDLG\nclick 2\n",
                  [&](TestMainWindow&) {
                      search::SrchVolByLabelDlg dialog;
                      dialog.Execute();
                  }),
              0);
    const auto exported = Rows(HostText(start_->HostPath("DISKS.CSV")));
    const auto whole = Rows(FromTerminal({"--format", "csv"}));
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(exported[0], whole[0]);
    // The list sorts the disks' names: Letters, Linux Tools, Loaned.
    std::vector<std::vector<std::string>> expected;
    // The outer loop over disks sets the order between disks; within a disk the rows keep the
    // order of the whole export.
    for (const char* disk : {"Letters", "Linux Tools", "Loaned"})
        for (const auto& row : whole)
            if (row.size() > 3 && row[3] == disk) expected.push_back(row);
    // Skips the heading row, compared above; the ASSERT_FALSE guarantees there is one to skip.
    EXPECT_EQ(std::vector(exported.begin() + 1, exported.end()), expected);
}

TEST_F(ExportDialogTest, TheMailedSearchExportsTheDisksOut) {
    // Unlike the other searches this one needs no "click 415": its lines are there to export as
    // soon as the dialog opens.
    ASSERT_EQ(Run("dialog SRCHFORMAILEDDLG\nclick 616\ndialog EXPORTDLG\n"
                  "type 321 \"C:\\\\DISKWRT\\\\MAILED.CSV\"\nclick 1\nanswer OK\ndialog SRCHFORMAILEDDLG\nclick 1\n",
                  [&](TestMainWindow&) {
                      search::SrchForMailedDlg dialog;
                      dialog.Execute();
                  }),
              0);
    const auto exported = Rows(HostText(start_->HostPath("MAILED.CSV")));
    std::vector<std::vector<std::string>> expected;
    // "disk" is the heading of the fourth column, so this test lets the heading row through along
    // with the rows of Loaned, and the whole file is compared at once.
    for (const auto& row : Rows(FromTerminal({"--format", "csv"})))
        if (row.size() > 3 && (row[3] == "disk" || row[3] == "Loaned")) expected.push_back(row);
    EXPECT_EQ(exported, expected);
}

}  // namespace
}  // namespace search_test
