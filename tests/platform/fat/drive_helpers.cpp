#include "tests/platform/fat/drive_helpers.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "tests/support/floppy_formats.h"

namespace dw::test {

dos::DosError ListDirectory(dos::DriveBackend& drive, const std::string& pattern, std::uint8_t mask,
                            std::vector<dos::DirectoryEntry>& entries)
{
    entries.clear();
    std::unique_ptr<dos::BackendSearch> search;
    if (dos::DosError e = drive.FindFirst(pattern, mask, search))
        return e;
    for (;;) {
        dos::DirectoryEntry entry;
        dos::DosError e = search->Next(entry);
        if (e == dos::error::NoMoreFiles)
            return dos::error::None;
        if (e != dos::error::None)
            return e;
        entries.push_back(entry);
    }
}

dos::DosError WalkTree(dos::DriveBackend& drive, std::vector<FoundItem>& items, const std::string& directory)
{
    std::string prefix = directory == "\\" ? "\\" : directory + "\\";
    std::vector<dos::DirectoryEntry> entries;
    constexpr std::uint8_t everything = 0x37;  // files, hidden, system, directories, archive
    if (dos::DosError e = ListDirectory(drive, prefix + "*.*", everything, entries))
        return e;
    std::vector<std::string> subdirectories;
    for (const dos::DirectoryEntry& entry : entries) {
        if (entry.name == "." || entry.name == "..")
            continue;
        items.push_back({prefix + entry.name, entry});
        if (entry.attributes & dos::attribute::Directory)
            subdirectories.push_back(prefix + entry.name);
    }
    for (const std::string& subdirectory : subdirectories) {
        if (dos::DosError e = WalkTree(drive, items, subdirectory))
            return e;
    }
    return dos::error::None;
}

dos::DosError ReadWholeFile(dos::DriveBackend& drive, const std::string& path, std::string& content)
{
    content.clear();
    std::unique_ptr<dos::BackendFile> file;
    if (dos::DosError e = drive.Open(path, dos::OpenMode::Read, file))
        return e;
    char buffer[1500];  // not a sector multiple, so reads cross sector edges
    for (;;) {
        std::size_t done = 0;
        if (dos::DosError e = file->Read(buffer, sizeof buffer, done))
            return e;
        content.append(buffer, done);
        if (done < sizeof buffer)
            break;
    }
    return file->Close();
}

dos::DosError WriteWholeFile(dos::DriveBackend& drive, const std::string& path, const std::string& content,
                             std::uint8_t attributes)
{
    std::unique_ptr<dos::BackendFile> file;
    if (dos::DosError e = drive.Create(path, attributes, file))
        return e;
    std::size_t done = 0;
    if (!content.empty()) {
        if (dos::DosError e = file->Write(content.data(), content.size(), done))
            return e;
    }
    return file->Close();
}

std::vector<std::uint8_t> ReadHostBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteHostBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool MakeTestImage(const std::string& path, const std::string& format, const std::string& label)
{
    if (format == "FAT16") {
        std::vector<std::string> options = {"-F", "16", "-s", "4"};
        if (!label.empty())
            options.insert(options.end(), {"-n", label});
        return MakeFatImage(path, 16384, options);
    }
    return MakeFloppyImage(path, FloppyFormatNamed(format), label);
}

std::string FormatTestName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    for (char& c : name) {
        if (c == '.')
            c = '_';
    }
    return name;
}

std::string PatternContent(std::size_t size, std::uint32_t seed)
{
    std::string text(size, '\0');
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        text[i] = char('A' + (state >> 16) % 26);
    }
    return text;
}

}  // namespace dw::test
