/*
 * Feeds the repositories, disks and files of a catalogue to an ExportWriter. Both entry points
 * take the same path: mark the wanted disks, pass over the file records once to note where those
 * of each marked disk lie, then load, sort and write disk by disk. Walk carries the state between
 * these steps, so Want has to come before FindRuns and FindRuns before Disk. Its buffers are
 * reused from one disk to the next, so the file records in memory are those of a single disk.
 */
#include "export/catalogue_walk.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "store/file_record.h"
#include "store/record_glance.h"
#include "tree/name_order.h"

namespace exporting {
namespace {

using store::FileRecord;

// Records of one disk lying one after another in DWFILES.DAT.
struct Run {
    // A byte position in the file, whereas `count` is in records.
    std::uint32_t start = 0;
    std::uint32_t count = 0;
};

// A file's place in its disk's list: the directory and then the name, each
// with its letters folded as the tree compares names (a zero between them,
// so a directory goes before the ones below it), then its place in the file.
struct Key {
    // Filled with zeros, because the comparison covers the full width: a short name then goes
    // before a longer one that begins with it.
    std::array<char, FileRecord::DirectoryWidth + FileRecord::NameWidth> text{};
    std::size_t index = 0;
    bool operator<(const Key& other) const {
        // The index settles ties, so equal names keep the order in which they were read even
        // though std::sort is not stable.
        const int order = std::memcmp(text.data(), other.text.data(), text.size());
        return order != 0 ? order < 0 : index < other.index;
    }
};

// For directory AB the separating zero is byte 2, where directory AB\C has its backslash. The zero
// is lower, so the files of AB come first whatever their names are.
Key SortKey(const FileView& file, std::size_t index) {
    Key key;
    key.index = index;
    std::size_t at = 0;
    for (char c : file.directory) key.text[at++] = tree::FoldedForOrder(c);
    key.text[at++] = 0;
    for (char c : file.name) key.text[at++] = tree::FoldedForOrder(c);
    return key;
}

// Runs are read in pieces of at most this many records.
constexpr std::uint32_t PieceRecords = 4096;

// Applied to the bytes of the second read, which may differ from those FindRuns saw. The type is
// tested first, so status and disk are looked at only in a file record.
bool IsFileOf(store::ConstBytes bytes, std::int32_t diskId) {
    return HoldsType(bytes, FileRecord::TypeId) && store::glance::FileStatus(bytes) != store::RecordStatus::Deleted &&
           store::glance::FileDiskId(bytes) == diskId;
}

class Walk {
public:
    // runs_ and wanted_ have one entry for each disk and share the indices of `places`, which is
    // held by reference and must outlive the walk unchanged.
    Walk(CatalogueSource& source, const CataloguePlaces& places, ExportWriter& writer)
        : source_(source), places_(places), writer_(writer), runs_(places.DiskCount()), wanted_(places.DiskCount()) {}

    void Want(std::size_t disk) { wanted_[disk] = true; }

    bool FindRuns(std::vector<DamageNotice>& damage, std::string& error) {
        const PassResult result = PassOverRecords(
            source_, store::DataFile::Files, FileRecord::Length, FileRecord::TypeId,
            [this](std::uint32_t position, store::ConstBytes bytes) {
                // Deleted records and those of other disks are passed over without closing a run
                // by themselves; the gap they leave in the positions does that.
                if (store::glance::FileStatus(bytes) == store::RecordStatus::Deleted) return;
                const std::optional<std::size_t> disk = places_.DiskById(store::glance::FileDiskId(bytes));
                if (!disk || !wanted_[*disk]) return;
                std::vector<Run>& runs = runs_[*disk];
                // A run grows only when the record begins exactly where the run ends. With record
                // length L, a run at 0 with 3 records takes in the record at 3L, while one at 4L
                // begins a new run. So does the next record after 4096, which limits the size of a
                // single read.
                if (!runs.empty() && runs.back().start + runs.back().count * FileRecord::Length == position &&
                    runs.back().count < PieceRecords)
                    ++runs.back().count;
                else
                    runs.push_back({position, 1});
            });
        if (result.firstDamagedByte) damage.push_back({store::DataFile::Files, *result.firstDamagedByte});
        if (!result.readError.empty()) {
            error = std::string(store::DataFileName(store::DataFile::Files)) + ": " + result.readError;
            return false;
        }
        return true;
    }

    void Disk(std::size_t index, const DiskPlace& place) {
        writer_.BeginDisk(place);
        const std::int32_t diskId = places_.Disk(index).identifier;
        // Every run is read into one buffer, then the views are sorted.
        bytes_.clear();
        for (const Run& run : runs_[index]) {
            // `got` counts records, not bytes. When fewer come back than the run holds, just those
            // are taken over.
            const std::size_t got =
                ReadRecordsAt(source_, store::DataFile::Files, FileRecord::Length, run.start, run.count, piece_);
            bytes_.insert(bytes_.end(), piece_.begin(), piece_.begin() + std::ptrdiff_t(got * FileRecord::Length));
        }
        files_.clear();
        keys_.clear();
        // bytes_ is complete here and stays untouched until the files are written, so nothing a
        // view may refer to moves in the meantime.
        for (std::size_t at = 0; at + FileRecord::Length <= bytes_.size(); at += FileRecord::Length) {
            const store::ConstBytes record(bytes_.data() + at, FileRecord::Length);
            if (!IsFileOf(record, diskId)) continue;
            // files_.size() before the push is the index of the view added next. Only the keys are
            // sorted; the views keep their places and are reached through key.index.
            keys_.push_back(SortKey(FileView::Of(record), files_.size()));
            files_.push_back(FileView::Of(record));
        }
        std::sort(keys_.begin(), keys_.end());
        for (const Key& key : keys_) writer_.File(place, files_[key.index]);
        // The count is of the files written, not of the records noted in the first read, and is 0
        // for a disk that has none.
        writer_.EndDisk(place, files_.size());
        // Swapping with an empty vector gives the memory back, which clear() need not do. The runs
        // are then gone, so a disk can be written only once in a walk.
        std::vector<Run>().swap(runs_[index]);
    }

private:
    CatalogueSource& source_;
    const CataloguePlaces& places_;
    ExportWriter& writer_;
    std::vector<std::vector<Run>> runs_;
    std::vector<bool> wanted_;
    std::vector<std::uint8_t> bytes_, piece_;
    std::vector<FileView> files_;
    std::vector<Key> keys_;
};

// The indices of `all` that the scope keeps at a level.
std::vector<std::size_t> Keep(const std::vector<std::size_t>& all, const std::optional<std::size_t>& only) {
    // The index is not looked up in `all`: it must belong to the place above it, as it does in a
    // scope that CataloguePlaces::Find returned.
    if (only) return {*only};
    return all;
}

}  // namespace

bool WalkCatalogue(CatalogueSource& source, const CataloguePlaces& places, const PlaceScope& scope,
                   ExportWriter& writer, std::vector<DamageNotice>& damage, std::string& error) {
    Walk walk(source, places, writer);
    // One traversal serves both visitors below, so the disks marked are the very ones written
    // later. Repositories are visited with true before their children and false after them, which
    // keeps the writer's Begin and End calls properly nested.
    const auto forEachDisk = [&](auto&& visit) {
        for (std::size_t library : Keep(places.Libraries(), scope.library)) {
            visit.library(library, true);
            for (std::size_t box : Keep(places.Library(library).children, scope.box)) {
                visit.box(box, true);
                for (std::size_t bin : Keep(places.Box(box).children, scope.bin)) {
                    visit.bin(bin, true);
                    for (std::size_t disk : Keep(places.DisksOf(bin), scope.disk)) {
                        const DiskPlace place{places.Library(library), places.Box(box), places.Bin(bin),
                                              places.Disk(disk)};
                        visit.disk(place, disk);
                    }
                    visit.bin(bin, false);
                }
                visit.box(box, false);
            }
            visit.library(library, false);
        }
    };

    // The first round only marks disks; the repositories around them have no bearing on which file
    // records are needed.
    struct {
        Walk& walk;
        void library(std::size_t, bool) {}
        void box(std::size_t, bool) {}
        void bin(std::size_t, bool) {}
        void disk(const DiskPlace&, std::size_t index) { walk.Want(index); }
    } want{walk};
    forEachDisk(want);
    // A read error returns here, before the writer has been called at all.
    if (!walk.FindRuns(damage, error)) return false;

    struct {
        Walk& walk;
        const CataloguePlaces& places;
        ExportWriter& writer;
        void library(std::size_t index, bool begin) {
            begin ? writer.BeginLibrary(places.Library(index)) : writer.EndLibrary();
        }
        void box(std::size_t index, bool begin) { begin ? writer.BeginBox(places.Box(index)) : writer.EndBox(); }
        void bin(std::size_t index, bool begin) { begin ? writer.BeginBin(places.Bin(index)) : writer.EndBin(); }
        void disk(const DiskPlace& place, std::size_t index) { walk.Disk(index, place); }
    } write{walk, places, writer};
    forEachDisk(write);
    writer.Finish();
    return true;
}

// Gives the writer no Begin or End calls for libraries, boxes and bins; the DiskPlace passed with
// each disk carries them instead. An empty list still reads the file records once and finishes the
// writer.
bool WalkDisks(CatalogueSource& source, const CataloguePlaces& places, const std::vector<std::size_t>& disks,
               ExportWriter& writer, std::vector<DamageNotice>& damage, std::string& error) {
    Walk walk(source, places, writer);
    for (std::size_t disk : disks) walk.Want(disk);
    if (!walk.FindRuns(damage, error)) return false;
    for (std::size_t disk : disks) {
        const CataloguePlaces::Ancestry& ancestry = places.AncestryOf(disk);
        walk.Disk(disk, DiskPlace{places.Library(ancestry.library), places.Box(ancestry.box), places.Bin(ancestry.bin),
                                  places.Disk(disk)});
    }
    writer.Finish();
    return true;
}

}  // namespace exporting
