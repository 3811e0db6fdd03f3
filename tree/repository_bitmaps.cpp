#include "tree/repository_bitmaps.h"

#include <algorithm>

#include "tree/disk_leaf.h"
#include "tree/repository_node.h"

namespace tree {
namespace {

constexpr std::array<std::string_view, 29> Names = {
    "LIBBLACK",  "LIBGREEN",  "LIBBLUE",  "LIBYELLOW",  "LIBRED",    "BOXBLACK",  "BOXGREEN", "BOXBLUE",
    "BOXYELLOW", "BOXRED",    "BOXMOVER", "BINBLACK",   "BINGREEN",  "BINBLUE",   "BINYELLOW", "BINRED",
    "BINMOVER",  "VOLBLACK3", "VOLGREEN3", "VOLBLUE3",  "VOLYELLOW3", "VOLRED3",  "VOLBLACK5", "VOLGREEN5",
    "VOLBLUE5",  "VOLYELLOW5", "VOLRED5", "VOLMOVER3",  "VOLMOVER5"};

// Where each group starts in the loading order.
constexpr std::size_t LibraryFirst = 0;
constexpr std::size_t BoxFirst = 5;
constexpr std::size_t BoxMover = 10;
constexpr std::size_t BinFirst = 11;
constexpr std::size_t BinMover = 16;
constexpr std::size_t Disk3First = 17;
constexpr std::size_t Disk5First = 22;
constexpr std::size_t Disk3Mover = 27;
constexpr std::size_t Disk5Mover = 28;

struct Loaded {
    bool done = false;
    std::array<win::Bitmap, 29> bitmaps;
};

Loaded& Bitmaps() {
    static Loaded loaded;
    return loaded;
}

std::size_t IndexFor(store::Level level, std::uint8_t colour, std::uint8_t sizeCode, bool moverMark) {
    const std::size_t shade = colour <= 4 ? colour : 0;
    const bool threeAndAHalf = sizeCode == store::disk_size::ThreeAndAHalfInch;
    switch (level) {
    case store::Level::Library: return LibraryFirst + shade;
    case store::Level::Box: return moverMark ? BoxMover : BoxFirst + shade;
    case store::Level::Bin: return moverMark ? BinMover : BinFirst + shade;
    default:
        if (moverMark) return threeAndAHalf ? Disk3Mover : Disk5Mover;
        return (threeAndAHalf ? Disk3First : Disk5First) + shade;
    }
}

}  // namespace

const std::array<std::string_view, 29>& RepositoryBitmapNames() { return Names; }

void LoadRepositoryBitmaps() {
    Loaded& loaded = Bitmaps();
    for (std::size_t k = 0; k < Names.size(); ++k) loaded.bitmaps[k] = win::LoadBitmap(Names[k]);
    loaded.done = true;
}

void DeleteRepositoryBitmaps() {
    Loaded& loaded = Bitmaps();
    loaded.bitmaps.fill(win::Bitmap());
    loaded.done = false;
}

std::string_view BitmapNameFor(store::Level level, std::uint8_t colour, std::uint8_t sizeCode, bool moverMark) {
    return Names[IndexFor(level, colour, sizeCode, moverMark)];
}

const win::Bitmap& BitmapFor(const ListEntry& entry) {
    Loaded& loaded = Bitmaps();
    if (!loaded.done) LoadRepositoryBitmaps();
    std::uint8_t colour = 0;
    std::uint8_t sizeCode = store::disk_size::ThreeAndAHalfInch;
    if (entry.node) {
        colour = entry.node->Colour();
        if (entry.node->Level() == store::Level::Disk)
            sizeCode = static_cast<const DiskLeaf*>(entry.node)->SizeCode();
    }
    return loaded.bitmaps[IndexFor(entry.level, colour, sizeCode, entry.moverMark)];
}

}  // namespace tree
