#pragma once
// Where a new record goes and which identifier it takes.
//
// A new record reuses the first deleted record of its file (identifier and
// position), else it takes a new identifier and goes at the end of the file.
// A new identifier is one above the kind's counter in the settings record,
// every identifier already in the kind's file and every identifier of the
// kind that records of the files below carry (identifier_census.h), so
// identifiers stay unique within their kind even after DW.INI was lost or a
// crash left records behind; in an empty file with fresh counters the first
// identifier is 0. A deleted record whose identifier such left-behind
// records still name (or that has none) lends its place to a new identifier.
// A deleted correspondent whose place a mailed disk names is not reused
// until the disk is received. Each call opens the kind's
// file when it is closed (OpenDataFile) and leaves the stream at 0 with its
// error state clear.

#include <cstdint>
#include <optional>

#include "store/record_codes.h"
#include "store/settings_record.h"

namespace store {

struct FreeRecord {
    std::int32_t identifier = -1;  // -1 for ticklers, which have none
    std::int32_t position = 0;
    friend bool operator==(const FreeRecord&, const FreeRecord&) = default;
};

// The identifier and position of the first deleted record of a level's
// file (Library ... Disk), or nothing (also when the file cannot be opened).
std::optional<FreeRecord> FindFreeRecord(Level level);
std::optional<FreeRecord> FindFreeCorrespondent();
std::optional<FreeRecord> FindFreeTickler();

struct RecordPlace {
    std::int32_t identifier = -1;
    std::int32_t position = 0;
    bool reused = false;  // the place of a deleted record
    friend bool operator==(const RecordPlace&, const RecordPlace&) = default;
};

// The place of a new repository record (Library ... Disk), correspondent or
// tickler; a new identifier is counted in the stored settings. Nothing when
// the file cannot be opened or no identifier is left.
std::optional<RecordPlace> PlaceNewRecord(Level level);
std::optional<RecordPlace> PlaceNewCorrespondent();
std::optional<RecordPlace> PlaceNewTickler();

// When the last PlaceNewRecord for `level` (Library ... Disk) found no
// identifier left (the counter or a file already at 2147483647), the message
// that says so ("No new library can be made: ..."); otherwise nothing.
std::optional<int> OutOfIdentifiersMessage(Level level);

// Issues a new identifier of the kind without looking for a free record:
// above the counter and every identifier in the kind's file (which is opened
// when closed). Nothing when the file cannot be opened or none is left.
std::optional<std::int32_t> IssueIdentifier(IdKind kind);

}  // namespace store
