#include "tests/fuzz/fat_fuzz_entry.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/memory_block_device.h"

namespace dw::fuzz {
namespace {

// Bounds that keep one input quick whatever it holds.
constexpr std::size_t MaximumMedium = 3 * 1024 * 1024;
constexpr std::size_t MaximumEntries = 300;
constexpr std::size_t MaximumDirectories = 40;
constexpr std::size_t MaximumReadPerFile = 64 * 1024;

struct Found {
    std::vector<std::string> files;
    std::vector<std::string> directories{"\\"};
};

void Walk(dos::DriveBackend& drive, Found& found)
{
    std::size_t entries = 0;
    for (std::size_t i = 0; i < found.directories.size() && i < MaximumDirectories; ++i) {
        std::string prefix = found.directories[i] == "\\" ? "\\" : found.directories[i] + "\\";
        std::unique_ptr<dos::BackendSearch> search;
        if (drive.FindFirst(prefix + "*.*", 0x3F, search) != dos::error::None)
            continue;
        while (entries++ < MaximumEntries) {
            dos::DirectoryEntry entry;
            dos::DosError e = search->Next(entry);
            if (e == dos::error::NoMoreFiles)
                break;
            if (e != dos::error::None || entry.name == "." || entry.name == "..")
                continue;
            if (entry.attributes & dos::attribute::VolumeLabel)
                continue;
            std::string path = prefix + entry.name;
            if (path.size() > 79)
                continue;
            if (entry.attributes & dos::attribute::Directory)
                found.directories.push_back(path);
            else
                found.files.push_back(path);
        }
    }
}

void ReadFile(dos::DriveBackend& drive, const std::string& path)
{
    std::unique_ptr<dos::BackendFile> file;
    if (drive.Open(path, dos::OpenMode::Read, file) != dos::error::None)
        return;
    std::vector<char> buffer(1500);
    std::size_t total = 0;
    while (total < MaximumReadPerFile) {
        std::size_t done = 0;
        if (file->Read(buffer.data(), buffer.size(), done) != dos::error::None || done == 0)
            break;
        total += done;
    }
    std::uint32_t position = 0;
    file->Seek(-1, dos::SeekOrigin::End, position);
    std::size_t done = 0;
    file->Read(buffer.data(), 1, done);
    std::uint32_t length = 0;
    file->Length(length);
    file->Close();
}

void WriteFile(dos::DriveBackend& drive, const std::string& path, std::size_t size, std::uint8_t fill)
{
    std::unique_ptr<dos::BackendFile> file;
    if (drive.Create(path, 0, file) != dos::error::None)
        return;
    std::vector<std::uint8_t> data(size, fill);
    std::size_t done = 0;
    file->Write(data.data(), data.size(), done);
    std::uint32_t position = 0;
    file->Seek(size / 3, dos::SeekOrigin::Begin, position);
    file->Write("", 0, done);
    file->Close();
}

}  // namespace

int FuzzFatImage(const std::uint8_t* data, std::size_t size)
{
    if (size > MaximumMedium)
        return 0;
    return FuzzFatMedium(std::make_shared<std::vector<std::uint8_t>>(data, data + size));
}

int FuzzFatMedium(const std::shared_ptr<std::vector<std::uint8_t>>& medium)
{
    if (!medium || medium->size() > MaximumMedium)
        return 0;
    // The last byte, when there is one, picks how much the writes try.
    std::uint8_t choice = medium->empty() ? 0 : medium->back();
    fat::FatDrive drive(std::make_unique<fat::MemoryMediumSource>(medium));

    dos::DiskSpace space;
    if (drive.GetDiskSpace(space) != dos::error::None && drive.CheckDirectory("\\") != dos::error::None)
        return 0;
    Found found;
    Walk(drive, found);
    for (const std::string& file : found.files)
        ReadFile(drive, file);
    std::unique_ptr<dos::BackendSearch> label;
    if (drive.FindFirst("\\*.*", dos::attribute::VolumeLabel, label) == dos::error::None) {
        dos::DirectoryEntry entry;
        label->Next(entry);
    }

    std::size_t writeSize = std::size_t(choice) * 97;
    WriteFile(drive, "\\FUZZ.NEW", writeSize, choice);
    drive.MakeDirectory("\\FUZZDIR");
    WriteFile(drive, "\\FUZZDIR\\INSIDE.TXT", writeSize / 2 + 1, 0x5A);
    for (const std::string& directory : found.directories) {
        if (directory != "\\" && directory.size() < 60) {
            WriteFile(drive, directory + "\\ADDED.TXT", 700, 0x41);
            drive.MakeDirectory(directory + "\\NEWSUB");
            break;
        }
    }
    if (!found.files.empty()) {
        const std::string& first = found.files.front();
        drive.SetAttributes(first, dos::attribute::Hidden);
        std::uint8_t attributes = 0;
        drive.GetAttributes(first, attributes);
        drive.Rename(first, "\\FUZZDIR\\MOVED");
        drive.Rename("\\FUZZDIR\\MOVED", "\\RENAMED");
        drive.Delete("\\RENAMED");
    }
    if (found.files.size() > 1)
        drive.Delete(found.files.back());
    if (found.directories.size() > 1)
        drive.RemoveDirectory(found.directories.back());
    drive.Delete("\\FUZZ.NEW");
    drive.Delete("\\FUZZDIR\\INSIDE.TXT");
    drive.RemoveDirectory("\\FUZZDIR");
    drive.GetDiskSpace(space);

    Found again;
    Walk(drive, again);
    return 0;
}

}  // namespace dw::fuzz
