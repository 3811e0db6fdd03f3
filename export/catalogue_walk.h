#pragma once
// The export's walk: the repositories of a place in tree order, each disk
// with its file records ordered as its View Disk window lists them
// (directory, then name, without regard to case). DWFILES.DAT is read twice:
// once whole, to learn where each disk's records lie (a disk's records
// mostly lie together, so this is a few runs per disk), then disk by disk.
// A record rewritten between the two reads is taken as it is at the second,
// and left out when it no longer belongs to the disk or was deleted.
//
// Floor 10: export/ stands on search/ (its rules and lines_export.h), tree/,
// shared/, store/ and platform/; command_line/ and app/ use it.

#include <string>
#include <vector>

#include "export/catalogue_places.h"
#include "export/export_writer.h"

namespace exporting {

// False with `error` when a data file could not be read; damaged files are
// noted in `damage` and their readable records exported.
bool WalkCatalogue(CatalogueSource& source, const CataloguePlaces& places, const PlaceScope& scope,
                   ExportWriter& writer, std::vector<DamageNotice>& damage, std::string& error);

// The same for a list of disks (indices in `places`) in the order given, as
// the lines of a disk search: a rows writer gets each disk and its files.
bool WalkDisks(CatalogueSource& source, const CataloguePlaces& places, const std::vector<std::size_t>& disks,
               ExportWriter& writer, std::vector<DamageNotice>& damage, std::string& error);

}  // namespace exporting
