#include "disk/file_positions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "platform/dos/dos.h"
#include "store/start_directory.h"

namespace disk {
namespace {

constexpr std::size_t EntrySize = 4;
// More entries than any catalogue needs; a longer file is read this far.
constexpr std::uint32_t MaxEntries = 1u << 22;

std::int32_t Decode(const std::uint8_t* bytes) {
    // 0: the entry, little-endian
    return std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                        std::uint32_t(bytes[3]) << 24);
}

// DWFPOS.DAT open for reading and writing, closed when the object goes.
class PositionsFile {
public:
    // Opens the file; when it does not exist, creates it empty and says so.
    bool Open(bool& created) {
        created = false;
        const std::string path = store::StartDirectoryPath(FilePositionsFileName);
        dos::DosError error = dos::Open(path, dos::OpenMode::ReadWrite, handle_);
        if (error == dos::error::FileNotFound) {
            error = dos::Create(path, 0, handle_);
            created = error == dos::error::None;
        }
        if (error != dos::error::None) {
            handle_ = 0;
            ShowDiskMessage(nullptr, message::CannotOpenPositions, message::CaptionError, win::BoxButtons::Ok,
                            win::BoxIcon::Stop);
            return false;
        }
        return true;
    }

    ~PositionsFile() {
        if (handle_ != 0) dos::Close(handle_);
    }

    // Every whole entry from the start (a cut-short last one is not one).
    std::vector<std::int32_t> ReadEntries() {
        std::vector<std::int32_t> entries;
        std::uint32_t length = 0;
        std::uint32_t position = 0;
        if (dos::Length(handle_, length) || dos::Seek(handle_, 0, dos::SeekOrigin::Begin, position)) return entries;
        const std::uint32_t count = std::min(length / std::uint32_t(EntrySize), MaxEntries);
        std::vector<std::uint8_t> bytes(std::size_t(count) * EntrySize);
        std::size_t done = 0;
        if (dos::Read(handle_, bytes.data(), bytes.size(), done) != dos::error::None) return entries;
        for (std::size_t at = 0; at + EntrySize <= done; at += EntrySize) entries.push_back(Decode(&bytes[at]));
        return entries;
    }

    // Writes the entry at `index` (at most one past the last); false after
    // showing "Unable to write to DWFPos.Dat.".
    bool Write(std::uint32_t index, std::int32_t value) {
        const std::uint32_t raw = std::uint32_t(value);
        const std::array<std::uint8_t, EntrySize> bytes{std::uint8_t(raw), std::uint8_t(raw >> 8),
                                                        std::uint8_t(raw >> 16), std::uint8_t(raw >> 24)};
        std::uint32_t position = 0;
        std::size_t done = 0;
        if (dos::Seek(handle_, std::int64_t(index) * EntrySize, dos::SeekOrigin::Begin, position) ||
            dos::Write(handle_, bytes.data(), bytes.size(), done) || done != bytes.size()) {
            ShowDiskMessage(nullptr, message::CannotWritePositions, message::CaptionError, win::BoxButtons::Ok,
                            win::BoxIcon::Stop);
            return false;
        }
        return true;
    }

private:
    dos::FileHandle handle_ = 0;
};

}  // namespace

std::int32_t AllocFilePosition() {
    PositionsFile file;
    bool created = false;
    if (!file.Open(created)) return NoFreePosition;
    if (created) {
        file.Write(0, NoFreePosition);
        return NoFreePosition;
    }
    const std::vector<std::int32_t> entries = file.ReadEntries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [](std::int32_t entry) { return entry != NoFreePosition; });
    if (found == entries.end()) return NoFreePosition;
    // A position whose entry cannot be emptied would be handed out twice.
    if (!file.Write(std::uint32_t(found - entries.begin()), NoFreePosition)) return NoFreePosition;
    return *found;
}

void FreeFilePosition(std::int32_t position) { FreeFilePositions(std::span(&position, 1)); }

void FreeFilePositions(std::span<const std::int32_t> positions) {
    if (positions.empty()) return;
    PositionsFile file;
    bool created = false;
    if (!file.Open(created)) return;
    std::vector<std::int32_t> entries = created ? std::vector<std::int32_t>() : file.ReadEntries();
    std::size_t slot = 0;
    for (std::int32_t position : positions) {
        while (slot < entries.size() && entries[slot] != NoFreePosition) ++slot;
        if (slot == entries.size()) entries.push_back(position);
        entries[slot] = position;
        if (!file.Write(std::uint32_t(slot), position)) return;
    }
}

}  // namespace disk
