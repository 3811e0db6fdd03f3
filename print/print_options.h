#pragma once
// The Print button of every list: OpenPrintOptions runs the Print Options
// dialog for the opening dialog's list (list box 181; 131 for the
// correspondents) and writes, prints or edits its listing.
//
//   print::OpenPrintOptions(*this, print::ListKind::ViewBin, {&bin});
//
// Each line's item value is what the kind lists (listing_writer.h): a
// tree::RepositoryNode* for every kind but 10, whose value is a
// `const store::CorRecord*` unless the source says how to read it.
//
// Floor 5: print/ stands on disk/, tree/ and below.

#include "platform/win/dialog.h"
#include "print/list_kind.h"
#include "print/listing_writer.h"

namespace print {

void OpenPrintOptions(win::Dialog& opener, ListKind kind, const ListingSource& source = {});

}  // namespace print
