#pragma once
// Writing ticklers to DWTICKLE.DAT: a new one takes the place of the first
// deleted record, else the end of the file; a deleted one keeps its place
// until a later mailing reuses it. A failed write is shown (5002, caption
// "Error", exclamation icon, owned by `owner`).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win/window.h"
#include "store/tickler_record.h"

namespace mail {

// Writes a new active tickler (the note cut to 40 characters) into the open
// DWTICKLE.DAT; the record with its position, or nothing when the file is
// closed or the write failed.
std::optional<store::TicklerRecord> CreateTickler(const store::DateRecord& mailingDate,
                                                  const store::DateRecord& tickleDate, const std::string& note,
                                                  std::int32_t diskPosition, std::int32_t correspondentPosition,
                                                  const win::Window* owner);

// Rewrites the tickler at its own position; DWTICKLE.DAT is opened for this
// when it is closed and closed again then. False when it could not be opened
// or the write failed.
bool RewriteTickler(const store::TicklerRecord& tickler, const win::Window* owner);

// Marks the tickler deleted and rewrites it as RewriteTickler does.
bool DeleteTickler(store::TicklerRecord& tickler, const win::Window* owner);

}  // namespace mail
