#pragma once
// The identifiers that the catalogue files already carry, so that a new
// library, box, bin or disk never takes one of them: a record names its
// ancestors by identifier, and a new repository with an identifier that
// records below it already name would show those records as its own.
//
// Two kinds of records outlive their counters: after a lost or stale DW.INI
// every record keeps its identifiers while the counters start again, and a
// scan cut short by a crash leaves file records naming a disk whose record
// was never written. So the census, taken in one pass over the raw bytes of
// DWBOX.DAT, DWBIN.DAT, DWVOL.DAT and DWFILES.DAT when it is first needed,
// holds per kind the highest identifier any record carries as an ancestor
// (deleted records too), and the identifiers that active records name as an
// ancestor while no active record of that kind has them ("orphans"). A new
// identifier is issued above the first; a deleted record's place is reused
// with a new identifier when its own is among the second. Closing a data
// file forgets the census, so a restore or another start directory is seen
// afresh.

#include <cstdint>

#include "store/settings_record.h"

namespace store {

// The highest identifier of `kind` that a record below that kind carries,
// -1 when none does (correspondents: always -1).
std::int64_t HighestIdentifierNamedBelow(IdKind kind);

// Whether active records name `identifier` of `kind` as their ancestor
// although no active record of that kind has it.
bool IsNamedByOrphans(IdKind kind, std::int32_t identifier);

// Records naming `identifier` may have been left behind (a scan that failed):
// it counts as named by orphans for the rest of the process.
void NoteOrphanedIdentifier(IdKind kind, std::int32_t identifier);

// Forgets the census; the next question takes it again.
void ForgetIdentifierCensus();

}  // namespace store
