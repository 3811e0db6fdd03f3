#include "disk/file_positions.h"

#include <array>
#include <cstddef>

#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "platform/dos/dos.h"
#include "store/start_directory.h"

namespace disk {
namespace {

constexpr std::size_t EntrySize = 4;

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

    // The entry at `index`, or false at the end of the file (a cut-short
    // last entry counts as the end).
    bool Read(std::uint32_t index, std::int32_t& value) {
        std::uint32_t position = 0;
        if (dos::Seek(handle_, std::int64_t(index) * EntrySize, dos::SeekOrigin::Begin, position)) return false;
        std::array<std::uint8_t, EntrySize> bytes{};
        std::size_t done = 0;
        if (dos::Read(handle_, bytes.data(), bytes.size(), done) != dos::error::None || done != bytes.size()) {
            return false;
        }
        // 0: the entry, little-endian
        value = std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                             std::uint32_t(bytes[3]) << 24);
        return true;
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
    std::int32_t value = NoFreePosition;
    for (std::uint32_t index = 0; file.Read(index, value); ++index) {
        if (value == NoFreePosition) continue;
        if (!file.Write(index, NoFreePosition)) return NoFreePosition;
        return value;
    }
    return NoFreePosition;
}

void FreeFilePosition(std::int32_t position) {
    PositionsFile file;
    bool created = false;
    if (!file.Open(created)) return;
    std::uint32_t index = 0;
    std::int32_t value = NoFreePosition;
    while (!created && file.Read(index, value) && value != NoFreePosition) ++index;
    file.Write(index, position);
}

}  // namespace disk
