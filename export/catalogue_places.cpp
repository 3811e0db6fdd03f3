/*
 * Builds the tree of a catalogue in memory and finds places in it by name or by identifier. Load
 * reads the four levels, hangs each accepted record below its parent from the top down and then
 * sorts the lists of children. Repositories and disks themselves stay in the order they were
 * accepted, so an index remains a valid handle for the identifier maps, the parent vectors and the
 * callers. Load only appends to the members, so it needs a fresh object, and the lookups need a
 * Load that succeeded.
 */
#include "export/catalogue_places.h"

#include <algorithm>

#include "platform/dos/host_name_spelling.h"
#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/lib_record.h"
#include "tree/name_order.h"

namespace exporting {
namespace {

template <class Record>
bool ReadLevel(CatalogueSource& source, store::DataFile file, std::vector<Record>& records,
               std::vector<DamageNotice>& damage, std::string& error) {
    const PassResult result = PassOverRecords(source, file, Record::Length, Record::TypeId,
                                              [&records](std::uint32_t, std::span<const std::uint8_t> bytes) {
                                                  Record record = Record::Decode(bytes);
                                                  if (record.status != store::RecordStatus::Deleted)
                                                      records.push_back(std::move(record));
                                              });
    // Damage and a read error are separate results: damage is noted and the level goes on with the
    // records that were readable, while a read error ends the load.
    if (result.firstDamagedByte) damage.push_back({file, *result.firstDamagedByte});
    if (!result.readError.empty()) {
        error = std::string(store::DataFileName(file)) + ": " + result.readError;
        return false;
    }
    return true;
}

// Sorts indices by the names they stand for, equal names keeping file order.
template <class NameOf>
void SortByName(std::vector<std::size_t>& indices, NameOf nameOf) {
    // The indices come in ascending, so a stable sort is enough to keep file order among equal
    // names. Names "B", "a", "b" at 0, 1, 2 give 1, 0, 2.
    std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
        return tree::CompareNames(nameOf(a), nameOf(b)) < 0;
    });
}

template <class Record>
Repository RepositoryOf(const Record& record) {
    // The children start out empty; Load fills them in while it goes through the level below.
    return {record.identifier, record.name, record.comment, {}};
}

// The first of `candidates` whose name, spelled in UTF-8, is `name`.
template <class NameOf>
std::optional<std::size_t> Named(const std::vector<std::size_t>& candidates, std::string_view name, NameOf nameOf) {
    // The candidates are already in tree order, so among equal names the one that stands first in
    // the file wins.
    for (std::size_t index : candidates)
        if (tree::NamesEqual(dos::HostSpellingOf(nameOf(index)), name)) return index;
    return std::nullopt;
}

}  // namespace

// The four files are read into local vectors before a member is touched, so a read error leaves
// the object as it was, though `damage` may already have gained notices.
bool CataloguePlaces::Load(CatalogueSource& source, std::vector<DamageNotice>& damage, std::string& error) {
    std::vector<store::LibRecord> libraries;
    std::vector<store::BoxRecord> boxes;
    std::vector<store::BinRecord> bins;
    std::vector<store::VolRecord> disks;
    if (!ReadLevel(source, store::DataFile::Library, libraries, damage, error) ||
        !ReadLevel(source, store::DataFile::Box, boxes, damage, error) ||
        !ReadLevel(source, store::DataFile::Bin, bins, damage, error) ||
        !ReadLevel(source, store::DataFile::Volume, disks, damage, error))
        return false;

    // The first record of an identifier is the one the program finds.
    for (const store::LibRecord& library : libraries) {
        // emplace changes nothing when the identifier is already there and says so in `second`, so
        // one call both tests and registers. Identifiers 5, 7, 5 give indices 0 and 1; the third
        // record is dropped, and boxes that name library 5 go to index 0.
        if (libraryIndex_.emplace(library.identifier, libraries_.size()).second) {
            libraryOrder_.push_back(libraries_.size());
            libraries_.push_back(RepositoryOf(library));
        }
    }
    for (const store::BoxRecord& box : boxes) {
        const auto parent = libraryIndex_.find(box.libraryId);
        // The parent is tested first, so a box without a library does not claim its identifier: a
        // later box with the same identifier and a known library can still get in.
        if (parent == libraryIndex_.end() || !boxIndex_.emplace(box.identifier, boxes_.size()).second) continue;
        // The size before the push is the index the box is about to get. boxes_ and boxLibrary_
        // must grow together, since one index serves both.
        libraries_[parent->second].children.push_back(boxes_.size());
        boxLibrary_.push_back(parent->second);
        boxes_.push_back(RepositoryOf(box));
    }
    for (const store::BinRecord& bin : bins) {
        const auto parent = boxIndex_.find(bin.boxId);
        // A box dropped above is missing from boxIndex_, so its bins drop out here and their disks
        // in the next loop.
        if (parent == boxIndex_.end() || !binIndex_.emplace(bin.identifier, bins_.size()).second) continue;
        boxes_[parent->second].children.push_back(bins_.size());
        binBox_.push_back(parent->second);
        bins_.push_back(RepositoryOf(bin));
    }
    for (store::VolRecord& disk : disks) {
        const auto parent = binIndex_.find(disk.binId);
        if (parent == binIndex_.end() || !diskIndex_.emplace(disk.identifier, disks_.size()).second) continue;
        bins_[parent->second].children.push_back(disks_.size());
        // A disk record names its bin alone, so the levels above come from the parent vectors. For
        // bin 3 with binBox_[3] = 1 and boxLibrary_[1] = 0 the ancestry is library 0, box 1, bin
        // 3.
        const std::size_t box = binBox_[parent->second];
        ancestry_.push_back({boxLibrary_[box], box, parent->second});
        disks_.push_back(std::move(disk));
    }

    // The names are handed out as views to spare a copy in each comparison. That holds because the
    // sorts below move indices and leave the repositories where they are.
    const auto libraryName = [this](std::size_t i) -> std::string_view { return libraries_[i].name; };
    const auto boxName = [this](std::size_t i) -> std::string_view { return boxes_[i].name; };
    const auto binName = [this](std::size_t i) -> std::string_view { return bins_[i].name; };
    const auto diskName = [this](std::size_t i) -> std::string_view { return disks_[i].name; };
    SortByName(libraryOrder_, libraryName);
    for (Repository& library : libraries_) SortByName(library.children, boxName);
    for (Repository& box : boxes_) SortByName(box.children, binName);
    for (Repository& bin : bins_) SortByName(bin.children, diskName);
    return true;
}

std::vector<std::size_t> CataloguePlaces::Libraries() const { return libraryOrder_; }

std::optional<std::size_t> CataloguePlaces::DiskById(std::int32_t identifier) const {
    const auto found = diskIndex_.find(identifier);
    if (found == diskIndex_.end()) return std::nullopt;
    return found->second;
}

// Each name is looked for only among the children of the place found before it, so the same bin
// name in another box does not interfere. Two names set library and box and leave bin and disk
// empty; names after the fourth are ignored.
std::optional<PlaceScope> CataloguePlaces::Find(const std::vector<std::string>& names, std::string& missing) const {
    PlaceScope scope;
    const auto fail = [&](const std::string& name) -> std::optional<PlaceScope> {
        missing = name;
        return std::nullopt;
    };
    if (names.empty()) return scope;
    scope.library = Named(libraryOrder_, names[0], [this](std::size_t i) { return libraries_[i].name; });
    if (!scope.library) return fail(names[0]);
    if (names.size() < 2) return scope;
    scope.box = Named(libraries_[*scope.library].children, names[1], [this](std::size_t i) { return boxes_[i].name; });
    if (!scope.box) return fail(names[1]);
    if (names.size() < 3) return scope;
    scope.bin = Named(boxes_[*scope.box].children, names[2], [this](std::size_t i) { return bins_[i].name; });
    if (!scope.bin) return fail(names[2]);
    if (names.size() < 4) return scope;
    scope.disk = Named(bins_[*scope.bin].children, names[3], [this](std::size_t i) { return disks_[i].name; });
    if (!scope.disk) return fail(names[3]);
    return scope;
}

// Looks the identifier up in the map of its level and climbs to the library through the parent
// vectors. Levels below the one asked for stay empty, which makes the scope the whole of that
// repository.
std::optional<PlaceScope> CataloguePlaces::Find(store::Level level, std::int32_t identifier) const {
    using Index = std::unordered_map<std::int32_t, std::size_t>;
    const auto in = [identifier](const Index& index) -> std::optional<std::size_t> {
        const auto found = index.find(identifier);
        if (found == index.end()) return std::nullopt;
        return found->second;
    };
    PlaceScope scope;
    switch (level) {
    case store::Level::Library:
        scope.library = in(libraryIndex_);
        if (!scope.library) return std::nullopt;
        return scope;
    case store::Level::Box:
        scope.box = in(boxIndex_);
        if (!scope.box) return std::nullopt;
        scope.library = boxLibrary_[*scope.box];
        return scope;
    case store::Level::Bin:
        scope.bin = in(binIndex_);
        if (!scope.bin) return std::nullopt;
        // The box has to be set before the library, which is looked up through it.
        scope.box = binBox_[*scope.bin];
        scope.library = boxLibrary_[*scope.box];
        return scope;
    case store::Level::Disk: {
        scope.disk = in(diskIndex_);
        if (!scope.disk) return std::nullopt;
        const Ancestry& ancestry = ancestry_[*scope.disk];
        scope.library = ancestry.library;
        scope.box = ancestry.box;
        scope.bin = ancestry.bin;
        return scope;
    }
    default: return std::nullopt;
    }
}

}  // namespace exporting
