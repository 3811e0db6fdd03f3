#pragma once
// Writing correspondents to DWCOR.DAT: a new one takes the place and the
// identifier of the first deleted record, else the end of the file and a new
// identifier; a deleted one keeps its place until a new one reuses it. A
// write that fails is shown (91, or 92 when the disk is full) with caption
// "Error" and the exclamation icon, owned by `owner`.

#include "mail/correspondent_list.h"
#include "platform/win/window.h"

namespace mail {

// Asks the low-memory question, places and writes the record, and puts the
// correspondent into the CorrespondentList (filling the list when it is not
// loaded) only once the record is in the file. nullptr after a No to the
// memory question, when DWCOR.DAT has no place for it, or when the write
// failed (shown).
// `texts` holds the fifteen texts (each is cut to its field); its
// identifier, position and status are the new record's.
Correspondent* CreateCorrespondent(const Correspondent& texts, const win::Window* owner);

// Marks the correspondent deleted in DWCOR.DAT, takes it out of the list and
// frees it; DWCOR.DAT becomes Empty when no active correspondent is left.
// When the write fails (shown) the correspondent stays, in the file and in
// the list. Returns whether it was deleted.
bool DeleteCorrespondent(Correspondent& correspondent, const win::Window* owner);

// Rewrites the correspondent at its position; false when the write failed
// (shown).
bool RewriteCorrespondent(const Correspondent& correspondent, const win::Window* owner);

}  // namespace mail
