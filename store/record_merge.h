#pragma once
// Merging one copy's changes into a record as its file holds it now: every
// field in which `mine` differs from `base` (the record as the copy last read
// or wrote it) is taken from `mine` into `current`; every other field keeps
// the value of `current`. The identifier and the position are never taken:
// they are what makes the record the same one.
//
// One overload per record kind that has in-memory copies (record_copy.h).

#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/cor_record.h"
#include "store/file_record.h"
#include "store/lib_record.h"
#include "store/tickler_record.h"
#include "store/vol_record.h"

namespace store {

void TakeChangedFields(const LibRecord& base, const LibRecord& mine, LibRecord& current);
void TakeChangedFields(const BoxRecord& base, const BoxRecord& mine, BoxRecord& current);
void TakeChangedFields(const BinRecord& base, const BinRecord& mine, BinRecord& current);
void TakeChangedFields(const VolRecord& base, const VolRecord& mine, VolRecord& current);
void TakeChangedFields(const CorRecord& base, const CorRecord& mine, CorRecord& current);
void TakeChangedFields(const FileRecord& base, const FileRecord& mine, FileRecord& current);
void TakeChangedFields(const TicklerRecord& base, const TicklerRecord& mine, TicklerRecord& current);

}  // namespace store
