#include "disk/file_positions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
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

    void Close() {
        if (handle_ != 0) dos::Close(handle_);
        handle_ = 0;
    }
    bool IsOpen() const { return handle_ != 0; }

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

    // Writes entries from `index` on (at most one past the last) in one
    // write; false after showing "Unable to write to DWFPos.Dat.".
    bool Write(std::uint32_t index, std::span<const std::int32_t> values) {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(values.size() * EntrySize);
        for (std::int32_t value : values) {
            const std::uint32_t raw = std::uint32_t(value);
            for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(raw >> shift));
        }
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

// The open file and the copy of its entries, for the length of a job.
// Before `firstUsed` every entry is empty; before `firstEmpty` none is.
struct JobState {
    int depth = 0;
    PositionsFile file;
    bool loaded = false;
    std::vector<std::int32_t> entries;
    std::size_t firstUsed = 0;
    std::size_t firstEmpty = 0;

    // Opens the file unless it is open, and reads its entries unless they
    // are known; false after the open-or-create box. `created` tells the
    // one call that made the file.
    bool Ready(bool& created) {
        created = false;
        if (loaded) return true;
        if (!file.IsOpen() && !file.Open(created)) return false;
        entries = created ? std::vector<std::int32_t>() : file.ReadEntries();
        firstUsed = firstEmpty = 0;
        loaded = true;
        return true;
    }

    // Sets one entry in the copy (at most one past the last).
    void Set(std::size_t index, std::int32_t value) {
        if (index == entries.size()) entries.push_back(value);
        entries[index] = value;
        if (value == NoFreePosition) {
            firstEmpty = std::min(firstEmpty, index);
        } else {
            firstUsed = std::min(firstUsed, index);
        }
    }

    // Writes the copy's entries [from, to) to the file; a failed write
    // leaves the file's content unknown, so the next call reads it again.
    bool WriteThrough(std::size_t from, std::size_t to) {
        if (from == to) return true;
        if (!file.Write(std::uint32_t(from), std::span(entries).subspan(from, to - from))) {
            loaded = false;
            return false;
        }
        return true;
    }

    bool Put(std::size_t index, std::int32_t value) {
        Set(index, value);
        return WriteThrough(index, index + 1);
    }
};

JobState& Job() {
    static JobState state;
    return state;
}

}  // namespace

FilePositionsJob::FilePositionsJob() { ++Job().depth; }

FilePositionsJob::~FilePositionsJob() {
    JobState& job = Job();
    if (--job.depth > 0) return;
    job.file.Close();
    job.loaded = false;
    job.entries.clear();
}

std::int32_t AllocFilePosition() {
    return AllocFilePosition([](std::int32_t) { return true; });
}

std::int32_t AllocFilePosition(const std::function<bool(std::int32_t position)>& usable) {
    FilePositionsJob scope;
    JobState& job = Job();
    bool created = false;
    if (!job.Ready(created)) return NoFreePosition;
    // A file just made gets one empty slot and has nothing to hand out.
    if (created) {
        job.Put(0, NoFreePosition);
        return NoFreePosition;
    }
    // The entries offered are emptied in the copy and go to the file in one
    // write before the position is handed out, so that none is handed out twice.
    std::optional<std::size_t> firstOffered;
    std::size_t index = job.firstUsed;
    std::int32_t handedOut = NoFreePosition;
    for (; index < job.entries.size(); ++index) {
        const std::int32_t position = job.entries[index];
        if (position == NoFreePosition) continue;
        if (!firstOffered) firstOffered = index;
        job.Set(index, NoFreePosition);
        if (usable(position)) {
            handedOut = position;
            break;
        }
    }
    job.firstUsed = std::min(index, job.entries.size());
    if (!firstOffered) return NoFreePosition;
    const std::size_t end = std::min(index + 1, job.entries.size());
    if (!job.WriteThrough(*firstOffered, end)) return NoFreePosition;
    return handedOut;
}

void FreeFilePosition(std::int32_t position) { FreeFilePositions(std::span(&position, 1)); }

void FreeFilePositions(std::span<const std::int32_t> positions) {
    if (positions.empty()) return;
    FilePositionsJob scope;
    JobState& job = Job();
    bool created = false;
    if (!job.Ready(created)) return;
    // Neighbouring slots go to the file in one write.
    std::size_t runStart = 0;
    std::size_t runEnd = 0;
    for (std::int32_t position : positions) {
        while (job.firstEmpty < job.entries.size() && job.entries[job.firstEmpty] != NoFreePosition) ++job.firstEmpty;
        const std::size_t slot = job.firstEmpty;
        if (slot != runEnd) {
            if (!job.WriteThrough(runStart, runEnd)) return;
            runStart = slot;
        }
        job.Set(slot, position);
        runEnd = slot + 1;
    }
    job.WriteThrough(runStart, runEnd);
}

}  // namespace disk
