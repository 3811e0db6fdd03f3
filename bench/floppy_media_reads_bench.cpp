// Bytes the FAT driver moves to and from the medium, every request counted
// (the checks for a swapped floppy included), on an image file and on a
// loop device standing in for a real drive:
// - a Read scan and an Update of a full 1.44M floppy, making the DOS calls
//   a scan makes, against the floppy's metadata (boot sector, one FAT, the
//   root directory, every directory cluster); goals at most 1.5 and 2;
// - copying every file of that floppy to a blank one, 32 KB at a time as the
//   program's copy does, against what mcopy reads and writes for the same
//   (out to a folder and in again; the folder's files are not counted);
//   goals at most 1.5 (reads) and 1.2 (writes).
// Run by hand as root for the loop device: build/bench/dw_floppy_media_reads_bench

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/host_medium.h"
#include "platform/lz/lz_job.h"
#include "platform/lz/szdd_header.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/image_editor.h"
#include "tests/platform/fat/recording_medium.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/loop_device.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"
#include "tests/support/tool_runner.h"

namespace {

constexpr std::uint8_t EveryEntry = 0x3F;

struct Counts {
    std::uint64_t read = 0;
    std::uint64_t written = 0;
};

// 20 folders of 10 files, an empty folder and one large file: every
// directory of one cluster or more, the floppy nearly full.
bool MakeFullFloppy(const std::string& image)
{
    if (!dw::test::MakeFloppyImage(image, dw::test::FloppyFormatNamed("1.44M"), "FULLDISK"))
        return false;
    dw::test::MtoolsImage tools(image);
    if (!tools.MakeDirectory("\\EMPTY"))
        return false;
    for (int folder = 0; folder < 10; ++folder) {
        const std::string top = "\\DIR" + std::to_string(folder);
        if (!tools.MakeDirectory(top) || !tools.MakeDirectory(top + "\\SUB"))
            return false;
        for (int file = 0; file < 20; ++file) {
            const std::string path = (file < 10 ? top : top + "\\SUB") + "\\FILE" + std::to_string(file) + ".DAT";
            if (!tools.WriteFile(path, dw::test::PatternContent(3000 + 97 * file, file)))
                return false;
        }
    }
    return tools.WriteFile("\\FILLER.BIN", dw::test::PatternContent(580000, 7));
}

void DirectoryClusters(const dw::test::ImageEditor& image, std::uint32_t directory, std::set<std::uint32_t>& seen)
{
    const fat::VolumeGeometry& g = image.Geometry();
    auto& bytes = const_cast<dw::test::ImageEditor&>(image).Bytes();
    std::vector<std::size_t> slots;
    if (directory == 0) {
        for (std::uint32_t i = 0; i < g.parameters.rootEntryCount; ++i) slots.push_back(image.RootSlot(i));
    } else {
        for (std::uint32_t c = directory; g.IsDataCluster(c) && seen.insert(c).second; c = image.FatEntry(c))
            for (std::uint32_t i = 0; i < g.BytesPerCluster() / 32; ++i)
                slots.push_back(image.ClusterOffset(c) + i * 32);
    }
    for (std::size_t slot : slots) {
        if (bytes[slot] == 0)
            break;
        const bool isDirectory = (bytes[slot + 11] & 0x10) && (bytes[slot + 11] & 0x0F) != 0x0F;
        if (bytes[slot] != 0xE5 && bytes[slot] != '.' && isDirectory && !seen.count(image.FirstCluster(slot)))
            DirectoryClusters(image, image.FirstCluster(slot), seen);
    }
}

// Boot sector, one FAT, the root directory and every directory cluster.
std::uint64_t MetadataBytes(const std::string& image)
{
    dw::test::ImageEditor editor(image);
    const fat::VolumeGeometry& g = editor.Geometry();
    std::set<std::uint32_t> clusters;
    DirectoryClusters(editor, 0, clusters);
    return std::uint64_t(g.BytesPerSector()) * (1 + g.parameters.sectorsPerFat) +
           std::uint64_t(g.parameters.rootEntryCount) * 32 + clusters.size() * std::uint64_t(g.BytesPerCluster());
}

// What the kernel counted for a block device ("/dev/loop0"): bytes read and
// written, and write requests. Zero for an image file.
struct KernelCounts {
    std::uint64_t read = 0;
    std::uint64_t written = 0;
    std::uint64_t writeRequests = 0;
};

KernelCounts KernelCountsOf(const std::string& medium)
{
    KernelCounts counts;
    if (medium.rfind("/dev/", 0) != 0)
        return counts;
    std::ifstream stat("/sys/block/" + medium.substr(5) + "/stat");
    std::uint64_t field[8] = {};
    for (std::uint64_t& value : field) stat >> value;
    counts.read = field[2] * 512;
    counts.writeRequests = field[4];
    counts.written = field[6] * 512;
    return counts;
}

void PrintKernelCounts(const std::string& medium, const KernelCounts& before)
{
    if (medium.rfind("/dev/", 0) != 0)
        return;
    const KernelCounts after = KernelCountsOf(medium);
    std::printf("%-44s %9.0f bytes read, %9.0f written in %6.0f requests reached %s\n", "",
                double(after.read - before.read), double(after.written - before.written),
                double(after.writeRequests - before.writeRequests), medium.c_str());
}

Counts Moved(const dw::test::DeviceLog& log)
{
    return Counts{log.sectorsRead.size() * 512, log.sectorsWritten * 512};
}

// The checks a scan makes before it starts: the floppy at its prompt, its
// space, the identity it is watched by.
void StartOfScan(fat::FatDrive& drive)
{
    std::uint64_t identity = 0;
    std::unique_ptr<dos::BackendSearch> label;
    dos::DiskSpace space;
    drive.VerifyMedium();
    drive.CheckDirectory("\\");
    drive.FindFirst("\\*.*", dos::attribute::VolumeLabel, label);
    drive.GetDiskSpace(space);
    drive.VerifyMedium();
    drive.GetMediumIdentity(identity);
}

// One walk of the tree as a scan makes it: the identity asked at every
// directory and file, a marker file made in an empty directory.
void ScanWalk(fat::FatDrive& drive, bool markEmpty)
{
    std::vector<std::string> queue{"\\"};
    std::uint64_t identity = 0;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const std::string directory = queue[next];
        drive.GetMediumIdentity(identity);
        drive.CheckDirectory(directory);
        const std::string prefix = directory == "\\" ? "\\" : directory + "\\";
        std::unique_ptr<dos::BackendSearch> search;
        dos::DirectoryEntry entry;
        bool empty = true;
        for (dos::DosError e = drive.FindFirst(prefix + "*.*", EveryEntry, search);
             e == dos::error::None && search->Next(entry) == dos::error::None;) {
            if (entry.attributes & dos::attribute::VolumeLabel || entry.name[0] == '.')
                continue;
            empty = false;
            if (entry.attributes & dos::attribute::Directory)
                queue.push_back(prefix + entry.name);
            else
                drive.GetMediumIdentity(identity);
        }
        if (empty && markEmpty) {
            drive.GetMediumIdentity(identity);
            std::unique_ptr<dos::BackendFile> marker;
            if (drive.Create(prefix + "MARKER.DW", 0, marker) == dos::error::None)
                marker->Close();
        }
    }
    dos::DiskSpace space;
    drive.GetMediumIdentity(identity);
    drive.GetDiskSpace(space);
}

// The times of an image lie far back once nobody wrote it for a while.
void WaitForTimesToSettle(const std::string& medium)
{
    if (medium.rfind("/dev/", 0) != 0)
        std::this_thread::sleep_for(std::chrono::seconds(4));
}

void Scans(const std::string& where, const std::string& medium, std::uint64_t metadata)
{
    // The Read scan writes its marker into \EMPTY; the Update, made later
    // with the program started again, finds it there.
    for (bool update : {false, true}) {
        WaitForTimesToSettle(medium);
        const KernelCounts kernel = KernelCountsOf(medium);
        auto log = std::make_shared<dw::test::DeviceLog>();
        fat::FatDrive drive(std::make_unique<dw::test::RecordingMediumSource>(
            std::make_unique<fat::HostMediumSource>(medium), log));
        StartOfScan(drive);
        ScanWalk(drive, !update);
        if (update)
            ScanWalk(drive, false);  // an update walks twice
        const Counts moved = Moved(*log);
        std::printf("%-44s %9.0f bytes read for %7.0f of metadata: %5.2fx (goal at most %.1f)\n",
                    ((update ? "Update, " : "Read scan, ") + where).c_str(), double(moved.read), double(metadata),
                    double(moved.read) / double(metadata), update ? 2.0 : 1.5);
        PrintKernelCounts(medium, kernel);
    }
}

// Every file and directory of the source, copied 32 KB at a time.
void CopyTree(fat::FatDrive& from, fat::FatDrive& to)
{
    std::vector<dw::test::FoundItem> items;
    dw::test::WalkTree(from, items);
    std::vector<std::uint8_t> buffer(lz::CopyBufferSize);
    for (const dw::test::FoundItem& item : items) {
        if (item.entry.attributes & dos::attribute::Directory) {
            to.MakeDirectory(item.path);
            continue;
        }
        std::unique_ptr<dos::BackendFile> source;
        std::unique_ptr<dos::BackendFile> target;
        if (from.Open(item.path, dos::OpenMode::Read, source) != dos::error::None ||
            to.Create(item.path, 0, target) != dos::error::None)
            continue;
        // The copy stamps the target with the source's date and time before
        // the data; it reads the head first, to tell a compressed file, and
        // writes it with the first buffer.
        dos::DosDateTime stamp;
        source->GetDateTime(stamp);
        target->SetDateTime(stamp);
        std::size_t held = 0;
        source->Read(buffer.data(), lz::SzddHeaderSize, held);
        for (std::size_t got = 0; source->Read(buffer.data() + held, buffer.size() - held, got) == dos::error::None;) {
            got += held;
            held = 0;
            if (got == 0)
                break;
            std::size_t done = 0;
            target->Write(buffer.data(), got, done);
        }
        target->Close();
        source->Close();
    }
}

// What a tool reads and writes through its file descriptors.
Counts ToolInputOutput(const std::vector<std::string>& argv)
{
    const std::string tool = dw::test::FindTool(argv[0]);
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::setenv("MTOOLS_SKIP_CHECK", "1", 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(tool.c_str(), args.data());
        ::_exit(127);
    }
    siginfo_t info {};
    ::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT);  // still there to be asked
    Counts counts;
    std::ifstream io("/proc/" + std::to_string(child) + "/io");
    for (std::string key; io >> key;) {
        std::uint64_t value = 0;
        io >> value;
        if (key == "rchar:")
            counts.read = value;
        else if (key == "wchar:")
            counts.written = value;
    }
    ::waitpid(child, nullptr, 0);
    return counts;
}

Counts McopyReference(const std::string& source, const std::string& blank, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    const Counts out = ToolInputOutput({"mcopy", "-s", "-n", "-m", "-i", source, "::*", folder.string()});
    std::vector<std::string> in{"mcopy", "-s", "-n", "-m", "-i", blank};
    std::uint64_t hostBytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) in.push_back(entry.path().string());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) hostBytes += entry.file_size();
    in.push_back("::");
    const Counts back = ToolInputOutput(in);
    // The folder's files, written by the first and read by the second, are not the media's.
    return Counts{out.read + back.read - hostBytes, back.written};
}

void Copies(const std::string& where, const std::string& sourceMedium, const std::string& blankMedium,
            const std::string& blankImage, const Counts& reference)
{
    const KernelCounts sourceKernel = KernelCountsOf(sourceMedium);
    const KernelCounts targetKernel = KernelCountsOf(blankMedium);
    auto sourceLog = std::make_shared<dw::test::DeviceLog>();
    auto targetLog = std::make_shared<dw::test::DeviceLog>();
    fat::FatDrive from(std::make_unique<dw::test::RecordingMediumSource>(
        std::make_unique<fat::HostMediumSource>(sourceMedium), sourceLog));
    fat::FatDrive to(std::make_unique<dw::test::RecordingMediumSource>(
        std::make_unique<fat::HostMediumSource>(blankMedium), targetLog));
    CopyTree(from, to);
    const Counts source = Moved(*sourceLog);
    const Counts target = Moved(*targetLog);
    const std::uint64_t reads = source.read + target.read;
    const double requests = double(target.written);
    std::printf("%-44s %9.0f bytes read, mcopy %9.0f: %5.2fx (goal at most 1.5)\n", ("Copy, " + where).c_str(),
                double(reads), double(reference.read), double(reads) / double(reference.read));
    std::printf("%-44s %9.0f bytes written, mcopy %9.0f: %5.2fx (goal at most 1.2)\n", "", double(requests),
                double(reference.written), requests / double(reference.written));
    PrintKernelCounts(sourceMedium, sourceKernel);
    PrintKernelCounts(blankMedium, targetKernel);
    const dw::test::FsckReport report = dw::test::CheckImage(blankImage);
    if (!report.clean) std::printf("  the copy does not pass fsck.fat -n:\n%s\n", report.text.c_str());
}

}  // namespace

int main()
{
    dw::test::TempDirectory temp;
    const std::string image = temp.File("full.img");
    const std::string blank = temp.File("blank.img");
    const std::string pristine = temp.File("pristine.img");
    if (!MakeFullFloppy(image) || !dw::test::MakeFloppyImage(blank, dw::test::FloppyFormatNamed("1.44M"), "BLANK")) {
        std::fprintf(stderr, "mkfs.fat or the mtools failed\n");
        return 1;
    }
    std::filesystem::copy_file(blank, pristine);
    const std::uint64_t metadata = MetadataBytes(image);
    const Counts reference = McopyReference(image, blank, temp.File("out"));
    const auto blankAgain = [&] {
        std::filesystem::copy_file(pristine, blank, std::filesystem::copy_options::overwrite_existing);
    };
    blankAgain();

    Scans("image file", image, metadata);
    WaitForTimesToSettle(image);
    Copies("image file", image, blank, blank, reference);
    blankAgain();
    dw::test::MtoolsImage(image).Delete("\\EMPTY\\MARKER.DW");

    dw::test::LoopDevice source(image);
    dw::test::LoopDevice target(blank);
    if (!source.Attached() || !target.Attached()) {
        std::printf("No loop device: %s\n", (source.Attached() ? target : source).Failure().c_str());
        return 0;
    }
    Scans("loop device", source.Path(), metadata);
    Copies("loop device", source.Path(), target.Path(), blank, reference);
    return 0;
}
