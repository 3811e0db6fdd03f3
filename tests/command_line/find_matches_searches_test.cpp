// `diskwright find` against the Search menu's file-name and date searches on
// the same catalogue: the same files, on the same disks, in the same order.
// The catalogues: the search tests' own (two README.TXT, a deleted file, a
// mailed disk) and a generated one of a few thousand files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bench/catalogue_generator.h"
#include "command_line/command_line.h"
#include "search/disk_search_dialogs.h"
#include "search/found_disks.h"
#include "search_fixture.h"
#include "store/data_files.h"

namespace search_test {
namespace {

// A line of a search: the file's name and the name of its disk ("" none).
struct Line {
    std::string file;
    std::string disk;
    friend bool operator==(const Line&, const Line&) = default;
};

// GoogleTest finds this by its name and argument type, so a failed comparison of two lists prints
// "A.TXT on D1" for each line instead of raw bytes.
void PrintTo(const Line& line, std::ostream* out) { *out << line.file << " on " << line.disk; }

// A search dialog that keeps its list's lines after the last Search.
template <class Dialog>
class Watched : public Dialog {
public:
    // Copied out of the dialog, so that they can still be read once the script has closed its
    // window. Empty if Search was never clicked.
    std::vector<Line> lines;

protected:
    // The base class runs the search first, so Found() already holds the new result when it is
    // copied. Other commands leave the copy alone, and each Search replaces the one before.
    void Command(win::CommandId id, win::Notification notification) override {
        Dialog::Command(id, notification);
        if (id != search::control::DiskSearchButton) return;
        lines.clear();
        for (const auto& line : this->Found().Lines()) {
            // The list carries the disk as a plain number that is really a pointer. A line without
            // a disk carries zero and becomes the name "", as Line expects.
            const auto* disk = reinterpret_cast<const search::FoundDisks::Disk*>(line.data);
            lines.push_back({line.text, disk ? disk->Record().name : ""});
        }
    }
};

enum class Kind { FileName, Date };

// One search, put in two ways: typed and comparison drive the dialog, arguments drive the command.
// Both must ask the same question, or the comparison means nothing. The two found flags say for
// each catalogue whether anything matches; the script needs to know this before it runs.
struct FindCase {
    const char* name;
    Kind kind;
    const char* typed;       // the search text or date
    // Null sends no check line, so the dialog keeps the button it opens with; the table pairs that
    // with --date.
    const char* comparison;  // date: the radio button checked ("check 113")
    std::vector<const char*> arguments;  // of diskwright find
    bool foundInSearchCatalogue;
    bool foundInGenerated;
};

void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }

class FindMatchesSearches : public SearchTest, public ::testing::WithParamInterface<FindCase> {
protected:
    // Replaces the search catalogue by a generated one.
    void UseGeneratedCatalogue() {
        // The generator writes into the folder the open data files live in, so they are closed
        // before it and opened again after it.
        store::CloseDataFiles();
        // 2 x 2 x 2 bins of 3 disks make 24 disks, and 150 files on each make 3600 files.
        bench::CatalogueShape shape{.libraries = 2, .boxesPerLibrary = 2, .binsPerBox = 2, .disksPerBin = 3,
                                    .filesPerDisk = 150, .mailedEvery = 7, .correspondents = 1};
        bench::CatalogueSummary summary;
        std::string error;
        ASSERT_TRUE(bench::GenerateCatalogue(start_->HostFolder(), shape, summary, error)) << error;
        for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                     store::DataFile::Volume, store::DataFile::Files})
            ASSERT_NE(store::OpenDataFile(file), store::FileState::Closed);
    }

    // Runs the search in the dialog under a script. The script is fixed beforehand, so a wrong
    // found value leaves it with the wrong ending for what the dialog does.
    std::vector<Line> InProgram(const FindCase& c, bool found) {
        std::vector<Line> lines;
        std::string script = c.kind == Kind::FileName ? "dialog SRCHVOLBYFILENAMEDLG\n" : "dialog SRCHVOLBYDATEDLG\n";
        if (c.comparison) script += std::string(c.comparison) + "\n";
        script += std::string("type 159 \"") + c.typed + "\"\nclick 415\n";
        // Nothing found closes the dialog after its message.
        script += found ? "click 2\n" : "answer OK\n";
        // The dialog type differs per kind, hence the generic parameter. The lines are taken
        // before the dialog is destroyed at the end of the call.
        const auto run = [&](auto dialog) {
            dialog->Execute();
            lines = dialog->lines;
        };
        Run(script, [&](TestMainWindow&) {
            if (c.kind == Kind::FileName)
                run(std::make_unique<Watched<search::SrchVolByFileNameDlg>>());
            else
                run(std::make_unique<Watched<search::SrchVolByDateDlg>>());
        });
        return lines;
    }

    std::vector<Line> FromTerminal(const FindCase& c, int& status) {
        // The catalogue is still open here with writes possibly buffered; flushing puts them into
        // the files before the command looks at the folder.
        for (store::DataFile file : store::AllDataFiles)
            if (store::GetDataFile(file).IsOpen()) store::GetDataFile(file).Stream().Flush();
        const std::string output = (start_->ScratchFolder() / "found.txt").string();
        std::vector<std::string> words = {"diskwright", "find"};
        for (const char* argument : c.arguments) words.emplace_back(argument);
        words.insert(words.end(), {"--output", output});
        // The pointers lead into the strings of words, so they are collected only after the last
        // word is added: a growing vector would move the strings.
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        // Points the command at the test's own catalogue. It runs inside this process, so the
        // variable is removed afterwards and does not reach later tests.
        setenv("DW_HOME", start_->HostFolder().c_str(), 1);
        status = command_line::Run(int(argv.size()), argv.data());
        unsetenv("DW_HOME");
        std::vector<Line> lines;
        std::ifstream in(output);
        for (std::string text; std::getline(in, text);) {
            // place \t path \t size \t date
            const std::string place = text.substr(0, text.find('\t'));
            // The text between the first and second tab. In "L/B/D1\tX\A.TXT\t5" the tabs are at 6
            // and 14, so 14 - 6 - 1 = 7 characters from position 7 give "X\A.TXT".
            const std::string path = text.substr(text.find('\t') + 1, text.find('\t', text.find('\t') + 1) -
                                                                          text.find('\t') - 1);
            // Keeps the last part of each: "A.TXT" and "D1" in the example above. Without a
            // separator rfind gives npos, and npos + 1 is 0, so the whole text is kept.
            lines.push_back({path.substr(path.rfind('\\') + 1), place.substr(place.rfind('/') + 1)});
        }
        return lines;
    }

    // The check against found comes first because two empty lists would also be equal and prove
    // nothing. The vectors are compared in order, so the same lines in another sequence fail. The
    // command's status is expected to be 0 with matches and 1 without.
    void Compare(const FindCase& c, bool found) {
        const std::vector<Line> program = InProgram(c, found);
        EXPECT_EQ(program.empty(), !found);
        int status = -1;
        const std::vector<Line> terminal = FromTerminal(c, status);
        EXPECT_EQ(terminal, program);
        EXPECT_EQ(status, program.empty() ? 1 : 0);
    }
};

TEST_P(FindMatchesSearches, OnTheSearchCatalogue) { Compare(GetParam(), GetParam().foundInSearchCatalogue); }

// If a fatal assertion fails in UseGeneratedCatalogue, it leaves only that function; the
// comparison still runs and may report further failures.
TEST_P(FindMatchesSearches, OnAGeneratedCatalogue) {
    UseGeneratedCatalogue();
    Compare(GetParam(), GetParam().foundInGenerated);
}

// The first flag is for the search catalogue, the second for the generated one. DeletedFile is
// false in both: neither side may list a deleted file. SameDateGenerated types the date as
// 01/01/1985 in the dialog and passes 1985-01-01 to the command, so both spellings must mean one
// day. The case name becomes part of the test name and must stay unique, with letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(
    Searches, FindMatchesSearches,
    ::testing::Values(
        FindCase{"NameInEveryCase", Kind::FileName, "txt", nullptr, {"txt"}, true, true},
        FindCase{"NameUpperCase", Kind::FileName, "README", nullptr, {"README"}, true, false},
        FindCase{"OneLetter", Kind::FileName, "e", nullptr, {"e"}, true, true},
        FindCase{"RareStem", Kind::FileName, "qz", nullptr, {"qz"}, false, true},
        FindCase{"Extension", Kind::FileName, ".wk1", nullptr, {".wk1"}, false, true},
        FindCase{"DeletedFile", Kind::FileName, "oldnote", nullptr, {"oldnote"}, false, false},
        FindCase{"SameDate", Kind::Date, "01/01/1993", nullptr, {"--date", "01/01/1993"}, true, false},
        FindCase{"SameDateGenerated", Kind::Date, "01/01/1985", nullptr, {"--date", "1985-01-01"}, false, true},
        FindCase{"After", Kind::Date, "01/01/1993", "check 113", {"--after", "01/01/1993"}, true, true},
        FindCase{"Before", Kind::Date, "01/01/1986", "check 114", {"--before", "01/01/1986"}, false, true},
        FindCase{"LeapDay", Kind::Date, "02/29/1992", nullptr, {"--date", "02/29/1992"}, true, false}),
    [](const ::testing::TestParamInfo<FindCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace search_test
