#pragma once
// The 29 repository bitmaps the list paints with, loaded from the resources
// by name at start-up: library, box, bin, 3.5-inch and 5.25-inch disk, each
// in the five label colours, and the mover bitmaps of the boxes, bins and
// disks marked for moving.

#include <array>
#include <string_view>

#include "platform/win/bitmap.h"
#include "tree/list_entry.h"

namespace tree {

// The names in their loading order: LIBBLACK ... LIBRED, BOXBLACK ... BOXRED,
// BOXMOVER, BINBLACK ... BINRED, BINMOVER, VOLBLACK3 ... VOLRED3, VOLBLACK5
// ... VOLRED5, VOLMOVER3, VOLMOVER5.
const std::array<std::string_view, 29>& RepositoryBitmapNames();

// Loads the 29 bitmaps (a name the resources lack gives an invalid bitmap).
void LoadRepositoryBitmaps();
// Forgets them (shutdown).
void DeleteRepositoryBitmaps();

// The name of the bitmap for a repository: by level and colour, the mover
// bitmap when marked, disks also by size (3 is 3.5-inch, any other value
// 5.25-inch). A colour outside 0-4 shows as black.
std::string_view BitmapNameFor(store::Level level, std::uint8_t colour, std::uint8_t sizeCode, bool moverMark);
// The loaded bitmap for an entry (loaded on first use when start-up has not).
const win::Bitmap& BitmapFor(const ListEntry& entry);

}  // namespace tree
