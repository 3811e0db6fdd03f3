#pragma once
// The free-position file DWFPOS.DAT in the start directory: the places in
// DWFILES.DAT of deleted file records, so that new file records reuse them.
//
// The file is a row of 32-bit signed little-endian entries without a header;
// an entry is either -1 (an empty slot) or a free position. A position
// leaves the file when it is handed out and comes back when its record is
// deleted. The file is made on first use and opened and closed within each
// call. A failure never stops the caller: allocation then answers -1 and a
// position that cannot be written is simply not reused.

#include <cstdint>
#include <functional>
#include <span>

namespace disk {

inline constexpr const char* FilePositionsFileName = "DWFPOS.DAT";
inline constexpr std::int32_t NoFreePosition = -1;

// The first free position, its entry made an empty slot; NoFreePosition
// when there is none. A missing file is created holding one empty slot.
// Failures show, after a beep and with the stop icon, "Unable to open or
// create DWFPos.Dat. Check that the start directory (~/diskwrt, or DW_HOME)
// can be written. Check available disk space." or "Unable to write to DWFPos.Dat." (caption
// "Error") and answer NoFreePosition.
std::int32_t AllocFilePosition();
// The first free position that `usable(position)` accepts, as calling the
// above until one is accepted would give: every position offered leaves the
// file, the refused ones with the one handed out, in one write.
std::int32_t AllocFilePosition(const std::function<bool(std::int32_t position)>& usable);

// Puts `position` into the first empty slot, or after the last entry when
// there is none (a missing file is created with it as its only entry).
// Failures are shown as above.
void FreeFilePosition(std::int32_t position);
// Frees several positions in one opening of the file, with the same result
// as freeing them one after the other (deleting a repository's files).
void FreeFilePositions(std::span<const std::int32_t> positions);

// While a job (a scan, an update) holds one of these, DWFPOS.DAT stays open
// once it has been opened and its entries are read at most once: the calls
// above work on that copy and write every entry they change to the file at
// once, as they do outside a job. Jobs nest; the outermost one closes the
// file. Only for the length of one command: another program's change of the
// file meanwhile is not seen.
class FilePositionsJob {
public:
    FilePositionsJob();
    ~FilePositionsJob();
    FilePositionsJob(const FilePositionsJob&) = delete;
    FilePositionsJob& operator=(const FilePositionsJob&) = delete;
};

}  // namespace disk
