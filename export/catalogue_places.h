#pragma once
// The repositories of a catalogue as the main window's tree shows them:
// libraries, their boxes, bins and disks, each level in name order (letters
// without regard to case; equal names in file order), deleted records and
// repositories whose parent is not there left out. Read once from the four
// repository files; the file records stay in DWFILES.DAT and are read disk
// by disk (catalogue_walk.h), so memory follows the number of disks, not of
// files.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "export/catalogue_source.h"
#include "export/record_pass.h"
#include "store/record_codes.h"
#include "store/vol_record.h"

namespace exporting {

// A library, box or bin, its texts as the data file holds them (code page).
struct Repository {
    std::int32_t identifier = 0;
    std::string name;
    std::string comment;
    std::vector<std::size_t> children;  // indices in the level below, in tree order
};

// A damaged catalogue file and the first byte that cannot be read as a record.
struct DamageNotice {
    store::DataFile file = store::DataFile::Library;
    std::uint64_t firstDamagedByte = 0;
};

// A place in the tree given by names, from the library down; missing levels
// mean the whole of the last named one (none at all: the whole catalogue).
struct PlaceScope {
    std::optional<std::size_t> library, box, bin, disk;
};

class CataloguePlaces {
public:
    // Reads the repository files. Damaged files are noted in `damage` (their
    // readable records are kept); false with `error` when one could not be
    // read at all.
    bool Load(CatalogueSource& source, std::vector<DamageNotice>& damage, std::string& error);

    std::vector<std::size_t> Libraries() const;  // tree order
    const Repository& Library(std::size_t index) const { return libraries_[index]; }
    const Repository& Box(std::size_t index) const { return boxes_[index]; }
    const Repository& Bin(std::size_t index) const { return bins_[index]; }
    const store::VolRecord& Disk(std::size_t index) const { return disks_[index]; }
    std::size_t DiskCount() const { return disks_.size(); }
    // Disks of a bin, in tree order.
    const std::vector<std::size_t>& DisksOf(std::size_t bin) const { return bins_[bin].children; }
    // The index of the disk with this identifier in the tree, if it is there.
    std::optional<std::size_t> DiskById(std::int32_t identifier) const;
    // The library, box and bin a disk lies in.
    struct Ancestry {
        std::size_t library = 0, box = 0, bin = 0;
    };
    const Ancestry& AncestryOf(std::size_t disk) const { return ancestry_[disk]; }

    // The place named by up to four names (UTF-8, as the export shows them;
    // matched without regard to the case of letters, the first of equal
    // names). Nothing when a name is not found: `missing` is then the first
    // name not found.
    std::optional<PlaceScope> Find(const std::vector<std::string>& names, std::string& missing) const;
    // The place of the repository of a level with this identifier (the
    // selection of the main window), if the tree holds it.
    std::optional<PlaceScope> Find(store::Level level, std::int32_t identifier) const;

private:
    std::vector<Repository> libraries_, boxes_, bins_;
    std::vector<store::VolRecord> disks_;
    std::vector<Ancestry> ancestry_;
    std::unordered_map<std::int32_t, std::size_t> libraryIndex_, boxIndex_, binIndex_, diskIndex_;
    std::vector<std::size_t> boxLibrary_, binBox_;
    std::vector<std::size_t> libraryOrder_;
};

}  // namespace exporting
