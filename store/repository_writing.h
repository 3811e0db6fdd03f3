#pragma once
// Writing and deleting repository records (libraries, boxes, bins, disks) in
// their own files, with the user told when a write fails.

#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/lib_record.h"
#include "store/vol_record.h"

namespace store {

// Writes the record at its position and flushes its file (every level is
// flushed at once). When the write fails, shows with caption "Error", a beep
// and the exclamation icon the level's message 96-99 ("Unable to update
// DWLIB.DAT for " ...) followed by a blank, the record's name and a period;
// the stream's error state is cleared either way. Returns true on success.
bool WriteRepositoryRecord(const LibRecord& record);
bool WriteRepositoryRecord(const BoxRecord& record);
bool WriteRepositoryRecord(const BinRecord& record);
bool WriteRepositoryRecord(const VolRecord& record);

// Marks the record deleted and rewrites it in place, as above.
bool DeleteRepositoryRecord(LibRecord& record);
bool DeleteRepositoryRecord(BoxRecord& record);
bool DeleteRepositoryRecord(BinRecord& record);
bool DeleteRepositoryRecord(VolRecord& record);

}  // namespace store
