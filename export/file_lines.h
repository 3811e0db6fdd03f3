#pragma once
// The lines of a file search (the Search menu's by-file-name and by-date
// searches, `diskwright find`) as export rows: one pass over DWFILES.DAT
// keeps the active file records a test accepts, and hands them to a rows
// writer in the order the search's sorted list shows them: by name as the
// list orders names, equal names in file order. A file whose disk is not in
// the catalogue's tree is still given, with its place empty, as the search
// lists it without a disk.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/catalogue_places.h"
#include "export/export_writer.h"

namespace exporting {

// Whether a file record (its bytes; never a deleted one) on the disk of
// this index in `places` (none: not in the tree) is one of the lines.
using FileLineTest = std::function<bool(store::ConstBytes record, std::optional<std::size_t> disk)>;

// Returns how many lines there were in `found`; false with `error` when
// DWFILES.DAT could not be read.
bool ExportFileLines(CatalogueSource& source, const CataloguePlaces& places, const FileLineTest& test,
                     ExportWriter& writer, std::vector<DamageNotice>& damage, std::string& error, std::size_t& found);

}  // namespace exporting
