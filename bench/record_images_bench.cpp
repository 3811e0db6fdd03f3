// Record Images over a folder of 1,000 generated 1.44M floppy images (made
// with mkfs.fat and mcopy: a few dozen files each in nested directories,
// every image with a label of its own), against what a user would reach for
// to list the same images in the same run: `mdir -/ -a` of each image. The
// goal is a ratio of at most 1; the second run over the same folder, where
// every image is already recorded, is timed against the same reference. The resident memory is printed as the run
// goes on: it stays flat however many images the folder holds.
//
// Run by hand: build/bench/dw_record_images_bench [images]   (default 1000;
// it waits a few seconds for the new folder's times to settle).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/store_reporter.h"
#include "archive/image_folder.h"
#include "archive/image_recorder.h"
#include "archive/record_images_command.h"
#include "archive/record_run.h"
#include "bench/bench_report.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "resources/embedded_resources.h"
#include "shared/removable_drive_map.h"
#include "store/records.h"
#include "temporary_start_directory.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/tool_runner.h"
#include "tree/bin_node.h"

namespace {

namespace fs = std::filesystem;

constexpr int Templates = 10;
constexpr std::size_t RootDirectoryOffset = 19 * 512;  // of a 1.44M floppy
constexpr std::size_t LabelOffset = 43;                // in the boot sector

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A 1.44M image with 36 files in three levels of directories.
bool MakeTemplate(const fs::path& image, const fs::path& scratch, int seed) {
    if (!dw::test::MakeFloppyImage(image.string(), dw::test::FloppyFormatNamed("1.44M"), "TEMPLATE")) return false;
    const fs::path tree = scratch / ("tree" + std::to_string(seed));
    fs::remove_all(tree);
    for (int folder = 0; folder < 4; ++folder) {
        const fs::path directory = tree / ("DIR" + std::to_string(folder)) / ("SUB" + std::to_string(folder));
        fs::create_directories(directory);
        for (int file = 0; file < 9; ++file) {
            const fs::path place = file < 5 ? directory.parent_path() : directory;
            std::ofstream(place / ("F" + std::to_string(file) + ".DAT"))
                << dw::test::PatternContent(std::size_t(2000 + 300 * file + seed), std::uint32_t(seed * 100 + file));
        }
    }
    std::vector<std::string> argv{"mcopy", "-s", "-i", image.string()};
    for (const auto& entry : fs::directory_iterator(tree)) argv.push_back(entry.path().string());
    argv.push_back("::");
    return dw::test::RunTool(argv).Succeeded();
}

// The template's bytes with the label in the boot sector and in the root's label entry.
std::vector<std::uint8_t> Labelled(std::vector<std::uint8_t> bytes, const std::string& label) {
    std::string padded = label;
    padded.resize(11, ' ');
    std::copy(padded.begin(), padded.end(), bytes.begin() + LabelOffset);
    for (std::size_t entry = RootDirectoryOffset; entry < RootDirectoryOffset + 224 * 32; entry += 32) {
        if (bytes[entry + 11] == 0x08) std::copy(padded.begin(), padded.end(), bytes.begin() + long(entry));
    }
    return bytes;
}

class MemoryWatcher : public archive::RecordWatcher {
public:
    bool BeforeImage(std::size_t index, std::size_t count, const archive::FoundImage&) override {
        if (index == count / 10 || index == count / 2 || index + 1 == count) samples.emplace_back(index, ResidentMegabytes());
        return true;
    }
    std::vector<std::pair<std::size_t, double>> samples;
};

}  // namespace

int main(int argc, char** argv) {
    const int images = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    if (dw::test::FindTool("mdir").empty() || dw::test::FindTool("mkfs.fat").empty()) {
        std::fprintf(stderr, "mtools and mkfs.fat are needed\n");
        return 1;
    }
    store_test::TemporaryStartDirectory start;
    store_test::TemporaryStartDirectory::ResetStore();
    start.LinkDrive('A', dos::EmptyDriveTarget);
    dos::ResetProcessState();
    dos::SetCurrentDrive('C');
    dos::ChangeDirectory("C:\\DISKWRT");
    shared::SetRemovableDriveMap("A#########################");
    resources::InstallEmbedded();
    app::InstallStoreReporter();
    for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                 store::DataFile::Volume, store::DataFile::Files})
        store::OpenDataFile(file);
    store::BinRecord binRecord;
    binRecord.identifier = 1;
    binRecord.libraryId = 1;
    binRecord.boxId = 1;
    binRecord.name = "Archive";
    store::WriteRepositoryRecord(binRecord);
    std::unique_ptr<tree::BinNode> bin = tree::BinNode::Load(binRecord);
    bin->CreateChildList();

    const fs::path folder = start.ScratchFolder() / "c" / "IMAGES";
    fs::create_directories(folder);
    std::vector<std::vector<std::uint8_t>> templates;
    for (int seed = 0; seed < Templates; ++seed) {
        const fs::path image = start.ScratchFolder() / ("template" + std::to_string(seed) + ".img");
        if (!MakeTemplate(image, start.ScratchFolder(), seed)) {
            std::fprintf(stderr, "could not make the template images\n");
            return 1;
        }
        templates.push_back(dw::test::ReadHostBytes(image.string()));
    }
    std::vector<std::string> hostImages;
    for (int index = 0; index < images; ++index) {
        char name[16];
        std::snprintf(name, sizeof name, "D%05d", index);
        hostImages.push_back((folder / (std::string(name) + ".IMG")).string());
        dw::test::WriteHostBytes(hostImages.back(), Labelled(templates[std::size_t(index % Templates)], name));
    }

    // A folder just written is read afresh at every look, as it may still
    // change; a user's archive has long settled.
    std::this_thread::sleep_for(std::chrono::seconds(3));

    MemoryWatcher watcher;
    const auto started = std::chrono::steady_clock::now();
    archive::ImageRecorder recorder(*bin, archive::ChoicesForRun(false));
    const archive::RecordRunResult run =
        archive::RecordImageList(archive::FindImages("C:\\IMAGES", false), recorder, &watcher);
    const double ours =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (run.summary.Recorded() != std::size_t(images)) {
        std::fprintf(stderr, "%s\n", run.summary.Text().c_str());
        return 1;
    }

    // The same folder again, as a growing folder is recorded: every image is already there.
    const auto again = std::chrono::steady_clock::now();
    archive::ImageRecorder secondRecorder(*bin, archive::ChoicesForRun(false));
    const archive::RecordRunResult second =
        archive::RecordImageList(archive::FindImages("C:\\IMAGES", false), secondRecorder, nullptr);
    const double oursAgain =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - again).count();
    if (second.summary.AlreadyRecorded() != std::size_t(images)) {
        std::fprintf(stderr, "%s\n", second.summary.Text().c_str());
        return 1;
    }

    const auto listed = std::chrono::steady_clock::now();
    for (const std::string& image : hostImages) {
        if (!dw::test::RunTool({"mdir", "-/", "-a", "-i", image, "::"}).Succeeded()) {
            std::fprintf(stderr, "mdir failed on %s\n", image.c_str());
            return 1;
        }
    }
    const double theirs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - listed).count();

    bench::Report("Record Images of " + std::to_string(images) + " 1.44M images", ours, "mdir -/ -a of each", theirs,
                  1.0);
    bench::Report("The same folder again (all already recorded)", oursAgain, "mdir -/ -a of each", theirs, 1.0);
    for (const auto& [index, megabytes] : watcher.samples)
        std::printf("resident memory before image %5zu: %7.1f MB\n", index + 1, megabytes);
    return 0;
}
