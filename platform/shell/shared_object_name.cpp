#include "platform/shell/shared_object_name.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace shell {
namespace {

// Limits that no sound library comes near; a file beyond them is refused.
constexpr std::uint64_t MaxProgramHeaders = 256;
constexpr std::uint64_t MaxDynamicEntries = 4096;
constexpr std::size_t MaxSonameLength = 255;

#if defined(__x86_64__)
constexpr std::uint16_t HostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t HostMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr std::uint16_t HostMachine = EM_386;
#elif defined(__arm__)
constexpr std::uint16_t HostMachine = EM_ARM;
#else
constexpr std::uint16_t HostMachine = EM_NONE;  // machine not checked
#endif
constexpr bool HostIs64Bit = sizeof(void*) == 8;
constexpr bool HostIsLittleEndian = std::endian::native == std::endian::little;

class FileReader {
public:
    explicit FileReader(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat info {};
        if (fd_ >= 0 && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) size_ = static_cast<std::uint64_t>(info.st_size);
        else if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~FileReader() {
        if (fd_ >= 0) close(fd_);
    }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    std::uint64_t Size() const { return size_; }
    // Reads exactly count bytes at offset; false when they are not all in the file.
    bool Read(std::uint64_t offset, std::size_t count, std::vector<std::uint8_t>& out) const {
        if (offset > size_ || count > size_ - offset) return false;
        out.resize(count);
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = pread(fd_, out.data() + done, count - done, static_cast<off_t>(offset + done));
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Little- or big-endian fields of the file's own byte order.
struct Fields {
    bool littleEndian = true;
    std::uint64_t Get(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t width) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t index = littleEndian ? offset + width - 1 - i : offset + i;
            value = (value << 8) | bytes[index];
        }
        return value;
    }
};

struct Layout {
    bool is64 = true;
    std::size_t word() const { return is64 ? 8 : 4; }
    std::size_t headerSize() const { return is64 ? 64 : 52; }
    std::size_t phoffAt() const { return is64 ? 32 : 28; }       // e_phoff
    std::size_t phentsizeAt() const { return is64 ? 54 : 42; }   // e_phentsize
    std::size_t phnumAt() const { return is64 ? 56 : 44; }       // e_phnum
    std::size_t programHeaderSize() const { return is64 ? 56 : 32; }
    std::size_t pOffsetAt() const { return is64 ? 8 : 4; }      // p_offset
    std::size_t pVaddrAt() const { return is64 ? 16 : 8; }      // p_vaddr
    std::size_t pFileszAt() const { return is64 ? 32 : 16; }    // p_filesz
    std::size_t dynamicEntrySize() const { return is64 ? 16 : 8; }
};

struct Segment {
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t address = 0;
    std::uint64_t fileSize = 0;
};

// The file offset of a virtual address inside a loaded segment's file image.
bool FileOffsetOf(const std::vector<Segment>& segments, std::uint64_t address, std::uint64_t& offset) {
    for (const Segment& segment : segments) {
        if (segment.type != PT_LOAD) continue;
        if (address >= segment.address && address - segment.address < segment.fileSize) {
            offset = segment.offset + (address - segment.address);
            return true;
        }
    }
    return false;
}

}  // namespace

SharedObjectInfo ReadSharedObjectInfo(const std::string& hostPath) {
    SharedObjectInfo info;
    FileReader file(hostPath);
    if (!file.IsOpen()) return info;
    info.check = SharedObjectCheck::NotSharedObject;

    std::vector<std::uint8_t> header;
    if (!file.Read(0, EI_NIDENT, header)) return info;
    if (header[EI_MAG0] != ELFMAG0 || header[EI_MAG1] != ELFMAG1 || header[EI_MAG2] != ELFMAG2 ||
        header[EI_MAG3] != ELFMAG3)
        return info;
    const Layout layout{header[EI_CLASS] == ELFCLASS64};
    if ((header[EI_CLASS] != ELFCLASS64 && header[EI_CLASS] != ELFCLASS32) || layout.is64 != HostIs64Bit) return info;
    if (header[EI_DATA] != (HostIsLittleEndian ? ELFDATA2LSB : ELFDATA2MSB)) return info;
    const Fields fields{header[EI_DATA] == ELFDATA2LSB};
    if (!file.Read(0, layout.headerSize(), header)) return info;
    if (fields.Get(header, 16, 2) != ET_DYN) return info;  // e_type
    const auto machine = static_cast<std::uint16_t>(fields.Get(header, 18, 2));  // e_machine
    if (HostMachine != EM_NONE && machine != HostMachine) return info;

    const std::uint64_t programHeaderOffset = fields.Get(header, layout.phoffAt(), layout.word());
    const std::uint64_t programHeaderSize = fields.Get(header, layout.phentsizeAt(), 2);
    const std::uint64_t programHeaderCount = fields.Get(header, layout.phnumAt(), 2);
    if (programHeaderCount == 0 || programHeaderCount > MaxProgramHeaders ||
        programHeaderSize < layout.programHeaderSize())
        return info;

    std::vector<Segment> segments;
    std::vector<std::uint8_t> entry;
    for (std::uint64_t n = 0; n < programHeaderCount; ++n) {
        if (!file.Read(programHeaderOffset + n * programHeaderSize, layout.programHeaderSize(), entry)) return info;
        Segment segment;
        segment.type = static_cast<std::uint32_t>(fields.Get(entry, 0, 4));  // p_type
        segment.offset = fields.Get(entry, layout.pOffsetAt(), layout.word());
        segment.address = fields.Get(entry, layout.pVaddrAt(), layout.word());
        segment.fileSize = fields.Get(entry, layout.pFileszAt(), layout.word());
        if (segment.offset > file.Size() || segment.fileSize > file.Size() - segment.offset) return info;
        segments.push_back(segment);
    }

    const Segment* dynamic = nullptr;
    for (const Segment& segment : segments)
        if (segment.type == PT_DYNAMIC) dynamic = &segment;
    if (dynamic == nullptr) return info;  // a shared library always has one

    const std::uint64_t entryCount = dynamic->fileSize / layout.dynamicEntrySize();
    std::optional<std::uint64_t> stringTable;
    std::optional<std::uint64_t> stringTableSize;
    std::optional<std::uint64_t> sonameOffset;
    for (std::uint64_t n = 0; n < entryCount && n < MaxDynamicEntries; ++n) {
        if (!file.Read(dynamic->offset + n * layout.dynamicEntrySize(), layout.dynamicEntrySize(), entry))
            return info;
        const std::uint64_t tag = fields.Get(entry, 0, layout.word());  // d_tag
        const std::uint64_t value = fields.Get(entry, layout.word(), layout.word());  // d_val
        if (tag == DT_NULL) break;
        if (tag == DT_STRTAB) stringTable = value;
        if (tag == DT_STRSZ) stringTableSize = value;
        if (tag == DT_SONAME) sonameOffset = value;
    }
    info.check = SharedObjectCheck::Ok;
    if (!sonameOffset || !stringTable || !stringTableSize) return info;

    std::uint64_t tableOffset = 0;
    if (!FileOffsetOf(segments, *stringTable, tableOffset) || *sonameOffset >= *stringTableSize ||
        tableOffset > file.Size() || *stringTableSize > file.Size() - tableOffset)
        return info;
    const std::uint64_t available = *stringTableSize - *sonameOffset;
    const std::size_t count = static_cast<std::size_t>(available < MaxSonameLength + 1 ? available : MaxSonameLength + 1);
    std::vector<std::uint8_t> text;
    if (!file.Read(tableOffset + *sonameOffset, count, text)) return info;
    std::string soname;
    for (const std::uint8_t byte : text) {
        if (byte == 0) {
            if (!soname.empty()) info.soname = soname;
            return info;
        }
        soname.push_back(static_cast<char>(byte));
    }
    return info;  // no terminator within the limit: treated as having none
}

}  // namespace shell
