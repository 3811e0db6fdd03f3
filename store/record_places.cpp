#include "store/record_places.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <type_traits>

#include "store/byte_fields.h"
#include "store/data_files.h"
#include "store/home_file.h"
#include "store/identifier_census.h"
#include "store/keep_deleted.h"
#include "store/raw_record_scan.h"
#include "store/record_access.h"
#include "store/record_reading.h"
#include "store/settings.h"
#include "store/store_messages.h"
#include "store/vol_record.h"

namespace store {

namespace {

struct FileScan {
    std::optional<FreeRecord> free;
    std::int64_t highestIdentifier = -1;
};

// The places of DWCOR.DAT that mailed disks name: a correspondent deleted
// while a disk is out with them keeps the place until the disk is received,
// so that the disk and its reminder never name a newcomer.
std::set<std::int32_t> PlacesNamedByMailedDisks() {
    std::set<std::int32_t> places;
    std::uint32_t length = 0;
    ScanRecordSlices(
        DataFile::Volume, VolRecord::Length,
        [&places](std::uint32_t, std::span<const std::uint8_t> bytes) {
            if (GetUint16(bytes, 0) != VolRecord::TypeId) return;
            const VolRecord disk = VolRecord::Decode(bytes);
            if (disk.status == RecordStatus::Mailed) places.insert(disk.correspondentPosition);
        },
        length);
    return places;
}

template <class Record>
std::set<std::int32_t> HeldPlaces() {
    if constexpr (std::is_same_v<Record, CorRecord>) return PlacesNamedByMailedDisks();
    return {};
}

// One pass over the file with deleted records in view. A deleted record
// whose place is held is not free.
template <class Record>
FileScan ScanFile(RecordFile& file, bool stopAtFree) {
    FileScan scan;
    const std::set<std::int32_t> held = HeldPlaces<Record>();
    SetKeepDeleted(true);
    ForEachRecord<Record>(file, [&scan, &held, stopAtFree](const Record& record) {
        std::int32_t identifier = -1;
        if constexpr (Identified<Record>) {
            identifier = record.identifier;
            scan.highestIdentifier = std::max<std::int64_t>(scan.highestIdentifier, identifier);
        }
        if (StatusOf(record) == RecordStatus::Deleted && !scan.free && !held.contains(PositionOf(record))) {
            scan.free = FreeRecord{identifier, PositionOf(record)};
            if (stopAtFree) return false;
        }
        return true;
    });
    SetKeepDeleted(false);
    file.Stream().ClearError();
    file.Stream().Seek(0);
    return scan;
}

template <class Record>
RecordFile* OpenHomeFile() {
    if (OpenDataFile(HomeFile<Record>::file) == FileState::Closed) return nullptr;
    return &HomeFileOf<Record>();
}

template <class Record>
std::optional<FreeRecord> FindFree() {
    RecordFile* file = OpenHomeFile<Record>();
    if (!file) return std::nullopt;
    return ScanFile<Record>(*file, true).free;
}

// Whether the last new identifier asked of each kind could not be had.
std::array<bool, IdKindCount>& RanOut() {
    static std::array<bool, IdKindCount> ranOut{};
    return ranOut;
}

std::optional<std::int32_t> NextIdentifier(IdKind kind, std::int64_t highestInFile) {
    std::int32_t& counter = StoredSettings().IdCounter(kind);
    std::int64_t next = std::max({std::int64_t(counter), highestInFile, HighestIdentifierNamedBelow(kind)}) + 1;
    RanOut()[std::size_t(kind)] = next > std::numeric_limits<std::int32_t>::max();
    if (RanOut()[std::size_t(kind)]) return std::nullopt;
    counter = std::int32_t(next);
    return counter;
}

// The end of the file, less a fragment of a record cut short there, so that
// the new record lands on a record boundary.
template <class Record>
std::int32_t EndPosition(RecordFile& file) {
    std::uint32_t length = file.Stream().Length();
    return std::int32_t(length - length % Record::Length);
}

template <class Record>
std::optional<RecordPlace> PlaceNew(std::optional<IdKind> kind) {
    RecordFile* file = OpenHomeFile<Record>();
    if (!file) return std::nullopt;
    FileScan scan = ScanFile<Record>(*file, false);
    RecordPlace place;
    if (scan.free) {
        // A place set aside from damage has no identifier of its own, and one
        // that records left behind still name must not be given again.
        const bool identifierFree = !kind || (scan.free->identifier >= 0 &&
                                              !IsNamedByOrphans(*kind, scan.free->identifier));
        if (identifierFree) return RecordPlace{scan.free->identifier, scan.free->position, true};
        std::optional<std::int32_t> identifier = NextIdentifier(*kind, scan.highestIdentifier);
        if (!identifier) return std::nullopt;
        return RecordPlace{*identifier, scan.free->position, true};
    }
    if (kind) {
        std::optional<std::int32_t> identifier = NextIdentifier(*kind, scan.highestIdentifier);
        if (!identifier) return std::nullopt;
        place.identifier = *identifier;
    }
    place.position = EndPosition<Record>(*file);
    return place;
}

template <class Record>
std::optional<std::int32_t> Issue(IdKind kind) {
    RecordFile* file = OpenHomeFile<Record>();
    if (!file) return std::nullopt;
    return NextIdentifier(kind, ScanFile<Record>(*file, false).highestIdentifier);
}

}  // namespace

std::optional<FreeRecord> FindFreeRecord(Level level) {
    switch (level) {
        case Level::Library: return FindFree<LibRecord>();
        case Level::Box: return FindFree<BoxRecord>();
        case Level::Bin: return FindFree<BinRecord>();
        case Level::Disk: return FindFree<VolRecord>();
        default: return std::nullopt;
    }
}

std::optional<int> OutOfIdentifiersMessage(Level level) {
    std::optional<IdKind> kind;
    int text = 0;
    switch (level) {
        case Level::Library: kind = IdKind::Library, text = message::NoLibraryIdentifierLeft; break;
        case Level::Box: kind = IdKind::Box, text = message::NoBoxIdentifierLeft; break;
        case Level::Bin: kind = IdKind::Bin, text = message::NoBinIdentifierLeft; break;
        case Level::Disk: kind = IdKind::Disk, text = message::NoDiskIdentifierLeft; break;
        default: return std::nullopt;
    }
    if (!RanOut()[std::size_t(*kind)]) return std::nullopt;
    return text;
}

std::optional<FreeRecord> FindFreeCorrespondent() { return FindFree<CorRecord>(); }

std::optional<FreeRecord> FindFreeTickler() { return FindFree<TicklerRecord>(); }

std::optional<RecordPlace> PlaceNewRecord(Level level) {
    switch (level) {
        case Level::Library: return PlaceNew<LibRecord>(IdKind::Library);
        case Level::Box: return PlaceNew<BoxRecord>(IdKind::Box);
        case Level::Bin: return PlaceNew<BinRecord>(IdKind::Bin);
        case Level::Disk: return PlaceNew<VolRecord>(IdKind::Disk);
        default: return std::nullopt;
    }
}

std::optional<RecordPlace> PlaceNewCorrespondent() { return PlaceNew<CorRecord>(IdKind::Correspondent); }

std::optional<RecordPlace> PlaceNewTickler() { return PlaceNew<TicklerRecord>(std::nullopt); }

std::optional<std::int32_t> IssueIdentifier(IdKind kind) {
    switch (kind) {
        case IdKind::Library: return Issue<LibRecord>(kind);
        case IdKind::Box: return Issue<BoxRecord>(kind);
        case IdKind::Bin: return Issue<BinRecord>(kind);
        case IdKind::Disk: return Issue<VolRecord>(kind);
        case IdKind::Correspondent: return Issue<CorRecord>(kind);
    }
    return std::nullopt;
}

}  // namespace store
