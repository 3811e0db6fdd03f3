#include "store/identifier_census.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/byte_fields.h"
#include "store/data_files.h"
#include "store/file_record.h"
#include "store/lib_record.h"
#include "store/raw_record_scan.h"
#include "store/record_codes.h"
#include "store/vol_record.h"

namespace store {
namespace {

constexpr std::size_t RepositoryKinds = 4;  // library, box, bin, disk

// Identifiers gathered in one pass, sorted at its end. Records come in runs
// that name the same ancestors (a disk's file records lie together), so an
// identifier equal to the one gathered just before is not gathered again;
// records that do not (places reused across disks) are sorted down whenever
// the gathering has doubled, so that it stays near the distinct ones.
class Gathered {
public:
    void Add(std::int32_t identifier) {
        if (!identifiers_.empty() && identifiers_.back() == identifier) return;
        identifiers_.push_back(identifier);
        if (identifiers_.size() >= compactAt_) compactAt_ = std::max(MinimumCompaction, 2 * Sorted().size());
    }
    const std::vector<std::int32_t>& Sorted() {
        std::sort(identifiers_.begin(), identifiers_.end());
        identifiers_.erase(std::unique(identifiers_.begin(), identifiers_.end()), identifiers_.end());
        return identifiers_;
    }

private:
    static constexpr std::size_t MinimumCompaction = 1 << 16;
    std::vector<std::int32_t> identifiers_;
    std::size_t compactAt_ = MinimumCompaction;
};

struct Census {
    std::array<std::int64_t, RepositoryKinds> highestBelow{-1, -1, -1, -1};
    std::array<std::set<std::int32_t>, RepositoryKinds> orphans;
};

struct Pass {
    std::array<Gathered, RepositoryKinds> active;
    std::array<Gathered, RepositoryKinds> namedByActive;
};

std::optional<Census>& TheCensus() {
    static std::optional<Census> census;
    return census;
}

std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::int32_t(std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
                        std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24);
}

std::uint16_t TypeIdAt(std::span<const std::uint8_t> bytes) {
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

bool IsActive(std::uint8_t status) { return status != std::uint8_t(RecordStatus::Deleted); }

// One kind of record: its file, length, type id, where its status and own
// identifier lie (own: none for file records) and where the identifiers of
// its ancestors lie, library first.
struct Layout {
    DataFile file;
    std::uint32_t length;
    std::uint16_t typeId;
    std::size_t statusOffset;
    std::optional<IdKind> ownKind;
    std::array<std::size_t, RepositoryKinds> ancestorOffsets;  // 0: none
};

const Layout Layouts[] = {
    // 2: identifier, 7: status
    {DataFile::Library, LibRecord::Length, LibRecord::TypeId, 7, IdKind::Library, {0, 0, 0, 0}},
    // 85: library
    {DataFile::Box, BoxRecord::Length, BoxRecord::TypeId, 7, IdKind::Box, {85, 0, 0, 0}},
    // 85: library, 89: box
    {DataFile::Bin, BinRecord::Length, BinRecord::TypeId, 7, IdKind::Bin, {85, 89, 0, 0}},
    // 85: library, 89: box, 93: bin
    {DataFile::Volume, VolRecord::Length, VolRecord::TypeId, 7, IdKind::Disk, {85, 89, 93, 0}},
    // 2: library, 6: box, 10: bin, 14: disk, 22: status
    {DataFile::Files, FileRecord::Length, FileRecord::TypeId, 22, std::nullopt, {2, 6, 10, 14}},
};

void Count(Census& census, Pass& pass, const Layout& layout, std::span<const std::uint8_t> bytes) {
    if (TypeIdAt(bytes) != layout.typeId) return;  // damage: no identifier to trust
    const bool active = IsActive(bytes[layout.statusOffset]);
    if (layout.ownKind && active) pass.active[std::size_t(*layout.ownKind)].Add(Int32At(bytes, 2));
    for (std::size_t kind = 0; kind < RepositoryKinds; ++kind) {
        const std::size_t offset = layout.ancestorOffsets[kind];
        if (offset == 0) continue;
        const std::int32_t identifier = Int32At(bytes, offset);
        census.highestBelow[kind] = std::max<std::int64_t>(census.highestBelow[kind], identifier);
        if (active) pass.namedByActive[kind].Add(identifier);
    }
}

// A file record tells nothing new when its type id and ancestors (its first
// 18 bytes) and its state are those of the record before it, as in a run of
// one disk's records.
constexpr std::size_t FileRecordHead = 18;

bool SameAncestorsAsBefore(const Layout& layout, const std::uint8_t* record, const std::uint8_t* before) {
    return !layout.ownKind && std::memcmp(record, before, FileRecordHead) == 0 &&
           IsActive(record[layout.statusOffset]) == IsActive(before[layout.statusOffset]);
}

void CountRun(Census& census, Pass& pass, const Layout& layout, std::span<const std::uint8_t> run) {
    const std::uint8_t* before = nullptr;
    for (std::size_t at = 0; at < run.size(); at += layout.length) {
        const std::uint8_t* record = run.data() + at;
        if (before == nullptr || !SameAncestorsAsBefore(layout, record, before))
            Count(census, pass, layout, run.subspan(at, layout.length));
        before = record;
    }
}

Census& TakenCensus() {
    std::optional<Census>& census = TheCensus();
    if (census) return *census;
    census.emplace();
    Pass pass;
    for (const Layout& layout : Layouts) {
        if (OpenDataFile(layout.file) == FileState::Closed) continue;
        std::uint32_t length = 0;
        ScanRecordRuns(
            layout.file, layout.length,
            [&census, &pass, &layout](std::uint32_t, std::span<const std::uint8_t> run) {
                CountRun(*census, pass, layout, run);
            },
            length);
    }
    for (std::size_t kind = 0; kind < RepositoryKinds; ++kind) {
        const std::vector<std::int32_t>& named = pass.namedByActive[kind].Sorted();
        const std::vector<std::int32_t>& active = pass.active[kind].Sorted();
        std::set_difference(named.begin(), named.end(), active.begin(), active.end(),
                            std::inserter(census->orphans[kind], census->orphans[kind].end()));
    }
    return *census;
}

}  // namespace

std::int64_t HighestIdentifierNamedBelow(IdKind kind) {
    if (std::size_t(kind) >= RepositoryKinds) return -1;
    return TakenCensus().highestBelow[std::size_t(kind)];
}

bool IsNamedByOrphans(IdKind kind, std::int32_t identifier) {
    if (std::size_t(kind) >= RepositoryKinds) return false;
    return TakenCensus().orphans[std::size_t(kind)].count(identifier) != 0;
}

void NoteOrphanedIdentifier(IdKind kind, std::int32_t identifier) {
    if (std::size_t(kind) >= RepositoryKinds) return;
    TakenCensus().orphans[std::size_t(kind)].insert(identifier);
}

void ForgetIdentifierCensus() { TheCensus().reset(); }

}  // namespace store
