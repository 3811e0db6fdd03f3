#pragma once
// KeepDeleted: while set, reading yields deleted libraries, boxes, bins and
// disks instead of discarding them. Normally clear; the search for a free
// record sets it for the length of its pass.

namespace store {

bool KeepDeleted();
void SetKeepDeleted(bool keep);

}  // namespace store
