#pragma once
// RecordCopy: how an in-memory copy of a catalogue record writes it back.
//
// One record can have several copies alive at once: the repository tree's
// node, the objects a View Library, Box or Bin dialog reads for its lines,
// search result lines, the correspondent list. The rule that keeps them from
// undoing each other is this one, for every kind and every copy:
//
//   A copy writes only what it changed. It remembers the record as it last
//   read or wrote it (its base); its write reads the record again from the
//   file, takes over from the copy the fields that differ from the base
//   (record_merge.h), keeps every other field as the file holds it now,
//   writes that, and hands it back: the copy's values and base become what
//   the file holds. A record deleted since the copy took it, through any
//   copy (this one too) or with its parent, is never written again: the
//   write answers Gone, also when a new record has reused its place (and
//   identifier) since.
//
// A copy of a record being made (a new place from PlaceNewRecord) has no
// base until its first write, which writes it whole. When only one copy
// exists, a write gives the same bytes as writing the copy whole.
//
//   store::RecordCopy<store::CorRecord> copy;
//   copy.Take(readFromTheFile);
//   store::CorRecord mine = readFromTheFile;   // the copy's working values
//   mine.city = "Springfield";
//   if (copy.Write(mine) == store::CopyWrite::Written) { /* mine: the file's record */ }
//
// Deleting through a copy is a write of status Deleted like any other; the
// store counts it (record_deletions.h), which is how every other copy learns
// it is gone (IsGone).

#include <cstdint>
#include <optional>

#include "store/home_file.h"
#include "store/keep_deleted.h"
#include "store/record_access.h"
#include "store/record_deletions.h"
#include "store/record_merge.h"
#include "store/record_reading.h"
#include "store/record_writing.h"

namespace store {

enum class CopyWrite {
    Written,  // the record holds the copy's changes; `mine` holds the record
    Gone,     // the record was deleted since the copy took it: nothing written
    Failed,   // the write failed (the writer reported it); the file is unchanged
};

template <class Record>
class RecordCopy {
public:
    // The copy holds `record` as just read from its file (or just written).
    void Take(const Record& record) {
        base_ = record;
        deletionsSeen_ = DeletionsAt(HomeFileOf<Record>(), PositionOf(record));
    }
    // True while the copy has no base: a record being made, not yet written.
    bool IsNew() const { return !base_; }
    // True when the record was deleted since the copy took it, or deleted
    // through the copy itself: its place may hold a new record by now.
    bool IsGone() const {
        return base_ && (StatusOf(*base_) == RecordStatus::Deleted ||
                         DeletionsAt(HomeFileOf<Record>(), PositionOf(*base_)) != deletionsSeen_);
    }

    // Writes the copy's changes in `mine` as the rule above says, through
    // `write(record)` (true on success; it reports its own failures). When
    // the record cannot be read again (damaged there, beyond the end), `mine`
    // is written whole, as it would be without other copies.
    template <class Writer>
    CopyWrite Write(Record& mine, Writer write) {
        if (base_) {
            if (IsGone()) return CopyWrite::Gone;
            std::optional<Record> current;
            if (!ReadAgain(current)) return CopyWrite::Gone;
            if (current) {
                TakeChangedFields(*base_, mine, *current);
                mine = *current;
            }
        }
        if (!write(mine)) return CopyWrite::Failed;
        Take(mine);
        return CopyWrite::Written;
    }
    // Brings the copy up to the file without writing: every field of `mine`
    // that the copy did not change takes what the file holds now, and the
    // base becomes the file's record, so that whatever `mine` changes next,
    // even back to a value the old base held, counts as a change.
    void CatchUp(Record& mine) {
        if (!base_ || IsGone()) return;
        std::optional<Record> current;
        if (!ReadAgain(current) || !current) return;
        const Record file = *current;
        TakeChangedFields(*base_, mine, *current);
        mine = *current;
        base_ = file;
    }
    // The same, written with WriteRecord (nothing shown when it fails).
    CopyWrite Write(Record& mine) {
        return Write(mine, [](const Record& record) {
            return WriteRecord(HomeFileOf<Record>(), record) == StreamError::None;
        });
    }

private:
    // The record at the base's place as the file holds it now, nothing when
    // it cannot be read there; false when what is there is not the copy's
    // record any more (deleted, or another record).
    bool ReadAgain(std::optional<Record>& current) const {
        current.reset();
        RecordFile& file = HomeFileOf<Record>();
        const std::int32_t position = PositionOf(*base_);
        if (!file.IsOpen() || !IsRecordPosition<Record>(file, position)) return true;
        RecordStream& stream = file.Stream();
        stream.ClearError();
        stream.Seek(std::uint32_t(position));
        Record record;
        const bool keepDeleted = KeepDeleted();
        SetKeepDeleted(true);
        const ReadResult result = ReadRecord(stream, record);
        SetKeepDeleted(keepDeleted);
        stream.ClearError();
        // A kind whose deleted records are never yielded: one is there.
        if (result == ReadResult::Discarded) return false;
        if (result == ReadResult::Failed) return true;
        if (StatusOf(record) == RecordStatus::Deleted) return false;
        if constexpr (Identified<Record>) {
            if (record.identifier != base_->identifier) return false;
        }
        current = record;
        return true;
    }

    std::optional<Record> base_;
    std::uint32_t deletionsSeen_ = 0;
};

}  // namespace store
