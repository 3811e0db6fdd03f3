#pragma once
// Deletions counted per place: how many times, in this run, a record at a
// position of a catalogue file was written as deleted. A new record reuses
// the place of a deleted one, and a repository also its identifier, so the
// bytes at a place cannot tell an in-memory copy that its record has gone
// meanwhile; the count can (record_copy.h). Every WriteRecord of a deleted
// record counts here.

#include <cstdint>
#include <span>

namespace store {

class RecordFile;

std::uint32_t DeletionsAt(const RecordFile& file, std::int32_t position);
void CountDeletion(const RecordFile& file, std::int32_t position);
// CountDeletion for each of `positions`, in one look-up of the file's counts.
void CountDeletions(const RecordFile& file, std::span<const std::int32_t> positions);

}  // namespace store
