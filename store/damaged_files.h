#pragma once
// Catalogue files whose bytes stop reading as records before their end:
// random bytes over a record, a record cut short inside the file, a record
// of another kind. A reader stops at the first such place, so the records
// after it, and every record written at the end afterwards, would never be
// seen again, and the user would not know why.
//
// At start-up each of the five catalogue files is looked at whole. In a
// damaged one the user is told which file and from which byte, the file is
// first copied whole beside it (DWLIB.DAT to DWLIB.BAD, or DWLIB.BA1 ...
// DWLIB.BA9 when older copies are there), and only then is every place that
// does not hold a record of the file's kind overwritten with a deleted
// record (identifiers -1; a fragment at the end is made a whole one). The
// readers then go past those places, records written afterwards are seen,
// and every other record keeps its position. When no copy can be made the
// file is left as it is, and the message says so.
//
// DWCOR.DAT and DWTICKLE.DAT, opened on demand, get the same check each time
// they are opened (OpenDataFile).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/data_files.h"

namespace store {

struct DamageReport {
    DataFile file = DataFile::Library;
    std::uint32_t firstDamagedByte = 0;
    std::string copyName;  // "" when no copy could be made
    bool setAside = false;  // the damaged places were overwritten
};

// Checks the open catalogue files (libraries, boxes, bins, disks, files) and
// deals with each damaged one as above, telling the user through the
// reporter ("Warning!", exclamation icon, a beep). Returns what it found.
std::vector<DamageReport> SetAsideDamagedRecords();

// The same for one open file of the seven, as OpenDataFile does for the
// correspondents and ticklers; nothing when the file is sound or closed.
std::optional<DamageReport> SetAsideDamagedRecords(DataFile file);

// Every damaged file found since the process started, in the order found
// (by either check, OpenDataFile's included).
const std::vector<DamageReport>& DamageFound();

// The files of the seven whose damage was set aside since their last backup:
// a copy of theirs (DWLIB.BAD, DWLIB.BA1 ...) is not older than their
// backup (DWLIB.BAK), which then holds what the damaged places held. A file
// without a backup is not named.
std::vector<DataFile> SetAsideSinceLastBackup();

}  // namespace store
