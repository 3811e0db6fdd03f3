// Speed of the catalogue searches on a big catalogue, each figure from
// pressing Search to the filled list, against a reference of the same run:
// the file-name and the date search over 1,000,000 file records against
// `cat` of DWFILES.DAT, the label search over 10,000 disks against `cat` of
// DWVOL.DAT, and the list of a search with 10,000 and with 100,000 lines
// (the space search "0", whose lines come in no order) against each other.
//
// Run by hand: build/bench/dw_search_bench [--libraries N | --list-growth]
// (--libraries 100: the file-record and disk searches alone, on 10,000,000
// file records and 100,000 disks; --list-growth: the two lists alone, small
// enough to run under callgrind)
// The catalogues are made in a temporary folder with the generator.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_report.h"
#include "bench/catalogue_generator.h"
#include "resources/embedded_resources.h"
#include "disk/disk_node.h"
#include "search/disk_search_dialogs.h"
#include "search/repository_search_dialog.h"
#include "store/data_files.h"
#include "store/settings.h"
#include "temporary_start_directory.h"

namespace {

using store::DataFile;

bool Generate(const store_test::TemporaryStartDirectory& start, const bench::CatalogueShape& shape) {
    store::CloseDataFiles();
    bench::CatalogueSummary summary;
    std::string error;
    if (!bench::GenerateCatalogue(start.HostFolder(), shape, summary, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    store_test::TemporaryStartDirectory::ResetStore();
    store::LoadSettings();
    for (DataFile file : {DataFile::Library, DataFile::Box, DataFile::Bin, DataFile::Volume, DataFile::Files})
        store::OpenDataFile(file);
    return true;
}

// A search dialog shown without a main window, whose list takes every line
// a big catalogue gives, pressed as a user presses it.
template <class Dialog>
class BenchSearch : public Dialog {
public:
    // Types the text, checks the radio button `option` (0: none) and presses
    // Search; returns the lines listed.
    int Press(const std::string& text, win::ControlId option = 0) {
        if (option != 0) this->CheckRadioButton(search::control::SameDate, search::control::Before, option);
        this->Edit(search::control::SearchText).UserType(text);
        this->Command(search::control::DiskSearchButton, win::Notification::Clicked);
        return this->Found().Count();
    }

protected:
    void SetupWindow() override {
        Dialog::SetupWindow();
        this->Found().SetMaxLines(1000000);
    }
};

// The name search with Disks alone checked, pressed as a user presses it.
class BenchNameSearch : public search::SrchByNameDlg {
public:
    int Press(const std::string& text) {
        CheckDlgButton(search::control::Disks, true);
        Edit(search::control::SearchText).UserType(text);
        Command(win::IdOk, win::Notification::Clicked);
        return Found().Count();
    }
};

double TimeNameSearch(const std::string& text, int& lines, int runs = 5) {
    BenchNameSearch dialog;
    dialog.Create();
    const double time = bench::MedianMilliseconds(runs, [&] { lines = dialog.Press(text); });
    dialog.Destroy();
    return time;
}

template <class Dialog>
double TimeSearch(const std::string& text, int& lines, win::ControlId option = 0, int runs = 5) {
    BenchSearch<Dialog> dialog;
    dialog.Create();
    const double time = bench::MedianMilliseconds(runs, [&] { lines = dialog.Press(text, option); });
    dialog.Destroy();
    return time;
}

void FileRecordSearches(const store_test::TemporaryStartDirectory& start, const bench::CatalogueShape& shape) {
    if (!Generate(start, shape)) return;
    const std::string records = std::to_string(std::int64_t(shape.libraries) * 100000) + " file records";
    const std::string disks = std::to_string(shape.libraries * 1000) + " disks";
    int lines = 0;
    const double byName = TimeSearch<search::SrchVolByFileNameDlg>("qz", lines);
    const double cat = bench::CatMilliseconds(start.HostPath("DWFILES.DAT").string());
    bench::Report("File-name search \"qz\", " + records + " (" + std::to_string(lines) + " lines)", byName,
                  "cat DWFILES.DAT", cat, 2);
    const double byDate = TimeSearch<search::SrchVolByDateDlg>("01/01/1985", lines, search::control::SameDate);
    bench::Report("Date search Same Date 01/01/1985, " + records + " (" + std::to_string(lines) + " lines)",
                  byDate, "cat DWFILES.DAT", cat, 2);

    const double catDisks = bench::CatMilliseconds(start.HostPath("DWVOL.DAT").string());
    const double someLabels = TimeSearch<search::SrchVolByLabelDlg>("dw00314", lines);
    bench::Report("Label search \"dw00314\", " + disks + " (" + std::to_string(lines) + " lines)", someLabels,
                  "cat DWVOL.DAT", catDisks, 2);
    const double everyLabel = TimeSearch<search::SrchVolByLabelDlg>("dw", lines);
    bench::Report("Label search \"dw\", " + disks + " (" + std::to_string(lines) + " lines)", everyLabel,
                  "cat DWVOL.DAT", catDisks, 2);
    const double everyName = TimeNameSearch("disk", lines);
    bench::Report("Name search \"disk\" in Disks, " + disks + " (" + std::to_string(lines) + " lines)", everyName,
                  "cat DWVOL.DAT", catDisks, 2);
}

void ListGrowth(const store_test::TemporaryStartDirectory& start) {
    double times[2] = {};
    int counts[2] = {};
    const int disksPerBin[2] = {10, 100};
    for (int index : {0, 1}) {
        bench::CatalogueShape shape{.disksPerBin = disksPerBin[index], .filesPerDisk = 1, .mailedEvery = 0};
        if (!Generate(start, shape)) return;
        times[index] = TimeSearch<search::SrchVolBySpaceDlg>("0", counts[index], 0, 5);
    }
    // From n to 10 n lines, n log n grows by 10 log(10 n) / log(n).
    const double nLogN = 10.0 * std::log(double(counts[1])) / std::log(double(counts[0]));
    bench::Report("Space search \"0\", " + std::to_string(counts[1]) + " lines in no order", times[1],
                  std::to_string(counts[0]) + " lines", times[0], nLogN);
}

}  // namespace

int main(int argc, char** argv) {
    bench::CatalogueShape shape;
    const bool listGrowthAlone = argc == 2 && std::strcmp(argv[1], "--list-growth") == 0;
    if (argc == 3 && std::strcmp(argv[1], "--libraries") == 0) {
        shape.libraries = std::atoi(argv[2]);
    }
    if ((argc != 1 && argc != 3 && !listGrowthAlone) || shape.libraries < 1) {
        std::fputs("usage: dw_search_bench [--libraries N | --list-growth]\n", stderr);
        return 2;
    }
    if (const auto error = resources::InstallEmbedded()) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    disk::InstallDiskNodes();
    store_test::TemporaryStartDirectory start;
    if (!listGrowthAlone) FileRecordSearches(start, shape);
    if (argc == 1 || listGrowthAlone) ListGrowth(start);
    store::CloseDataFiles();
    return 0;
}
