#include "store/damaged_files.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "platform/dos/dos.h"
#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/byte_fields.h"
#include "store/cor_record.h"
#include "store/file_record.h"
#include "store/lib_record.h"
#include "store/raw_record_scan.h"
#include "store/record_writing.h"
#include "store/reporter.h"
#include "store/start_directory.h"
#include "store/store_messages.h"
#include "store/tickler_record.h"
#include "store/vol_record.h"

namespace store {
namespace {

constexpr std::size_t CopyChunk = 65536;
constexpr int NumberedCopies = 9;
constexpr std::uint8_t AnyFile = 0x27;  // read-only, hidden, system, archive

// The places of a file that do not hold a record of its kind, and its length.
struct Damage {
    std::vector<std::uint32_t> places;  // record boundaries, in order
    std::uint32_t length = 0;
    std::uint32_t recordLength = 0;
    std::uint32_t Fragment() const { return length % recordLength; }
    bool Any() const { return !places.empty() || Fragment() != 0; }
    std::uint32_t FirstByte() const {
        const std::uint32_t fragmentStart = length - Fragment();
        return places.empty() ? fragmentStart : std::min(places.front(), fragmentStart);
    }
};

template <class Record>
std::optional<Damage> FindDamage(DataFile file) {
    Damage damage;
    damage.recordLength = Record::Length;
    const bool read = ScanRecordSlices(
        file, Record::Length,
        [&damage](std::uint32_t position, std::span<const std::uint8_t> bytes) {
            if (GetUint16(bytes, 0) != Record::TypeId) damage.places.push_back(position);
        },
        damage.length);
    if (!read) return std::nullopt;
    return damage;
}

// "DWLIB.BAD", then "DWLIB.BA1" ... for the first name not taken.
std::optional<std::string> FreeCopyName(std::string_view fileName) {
    const std::string stem(fileName.substr(0, fileName.find('.')));
    for (int number = 0; number <= NumberedCopies; ++number) {
        const std::string name = stem + (number == 0 ? ".BAD" : ".BA" + std::to_string(number));
        dos::FindState search;
        if (dos::FindFirst(StartDirectoryPath(name), AnyFile, search) != dos::error::None) return name;
    }
    return std::nullopt;
}

bool CopyWhole(std::string_view from, std::string_view to) {
    dos::FileHandle source = 0;
    if (dos::Open(StartDirectoryPath(from), dos::OpenMode::Read, source) != dos::error::None) return false;
    dos::FileHandle target = 0;
    if (dos::Create(StartDirectoryPath(to), 0, target) != dos::error::None) {
        dos::Close(source);
        return false;
    }
    std::vector<std::uint8_t> chunk(CopyChunk);
    bool copied = true;
    for (;;) {
        std::size_t done = 0;
        if (dos::Read(source, chunk.data(), chunk.size(), done) != dos::error::None) {
            copied = false;
            break;
        }
        if (done == 0) break;
        std::size_t written = 0;
        if (dos::Write(target, chunk.data(), done, written) != dos::error::None || written != done) {
            copied = false;
            break;
        }
    }
    dos::Close(source);
    copied = dos::Close(target) == dos::error::None && copied;
    if (!copied) dos::Delete(StartDirectoryPath(to));
    return copied;
}

// A deleted record that belongs to nothing: no identifier, no ancestors.
template <class Record>
Record Filler(std::uint32_t position) {
    Record record;
    if constexpr (std::is_same_v<Record, FileRecord>) {
        record.libraryId = record.boxId = record.binId = record.diskId = -1;
    } else if constexpr (std::is_same_v<Record, TicklerRecord>) {
        record.diskPosition = record.correspondentPosition = -1;
    } else {
        record.identifier = -1;
    }
    if constexpr (std::is_same_v<Record, BoxRecord> || std::is_same_v<Record, BinRecord> ||
                  std::is_same_v<Record, VolRecord>) {
        record.libraryId = -1;
    }
    if constexpr (std::is_same_v<Record, BinRecord> || std::is_same_v<Record, VolRecord>) record.boxId = -1;
    if constexpr (std::is_same_v<Record, VolRecord>) record.binId = -1;
    record.status = RecordStatus::Deleted;
    record.position = std::int32_t(position);
    return record;
}

template <class Record>
bool WriteFillers(DataFile file, const Damage& damage) {
    RecordFile& recordFile = GetDataFile(file);
    std::vector<std::uint32_t> places = damage.places;
    if (damage.Fragment() != 0) places.push_back(damage.length - damage.Fragment());
    for (std::uint32_t place : places) {
        if (WriteRecord(recordFile, Filler<Record>(place)) != StreamError::None) {
            recordFile.Stream().ClearError();
            return false;
        }
    }
    return true;
}

std::vector<DamageReport>& Found() {
    static std::vector<DamageReport> found;
    return found;
}

void Tell(const DamageReport& report) {
    StoreMessage message;
    message.textId = report.setAside ? message::DamagedFileSetAside
                     : report.copyName.empty() ? message::DamagedFileNoCopy
                                               : message::DamagedFileNotSetAside;
    message.fills = {DataFileName(report.file), std::to_string(report.firstDamagedByte)};
    if (!report.copyName.empty()) message.fills.push_back(report.copyName);
    message.captionId = message::CaptionWarning;
    message.icon = MessageIcon::Exclamation;
    CurrentReporter().ShowMessage(message);
}

template <class Record>
std::optional<DamageReport> Check(DataFile file) {
    if (!GetDataFile(file).IsOpen()) return std::nullopt;
    const std::optional<Damage> damage = FindDamage<Record>(file);
    if (!damage || !damage->Any()) return std::nullopt;
    DamageReport report;
    report.file = file;
    report.firstDamagedByte = damage->FirstByte();
    const std::optional<std::string> copyName = FreeCopyName(DataFileName(file));
    if (copyName && CopyWhole(DataFileName(file), *copyName)) {
        report.copyName = *copyName;
        report.setAside = WriteFillers<Record>(file, *damage);
    }
    Tell(report);
    Found().push_back(report);
    return report;
}

}  // namespace

std::vector<DamageReport> SetAsideDamagedRecords() {
    std::vector<DamageReport> reports;
    for (const std::optional<DamageReport>& report :
         {Check<LibRecord>(DataFile::Library), Check<BoxRecord>(DataFile::Box), Check<BinRecord>(DataFile::Bin),
          Check<VolRecord>(DataFile::Volume), Check<FileRecord>(DataFile::Files)}) {
        if (report) reports.push_back(*report);
    }
    return reports;
}

const std::vector<DamageReport>& DamageFound() { return Found(); }

std::vector<DataFile> SetAsideSinceLastBackup() {
    const auto stampOf = [](const dos::DirectoryEntry& entry) {
        return std::uint32_t(entry.stamp.date) << 16 | entry.stamp.time;
    };
    std::vector<DataFile> files;
    for (const DataFile file : AllDataFiles) {
        const std::string_view name = DataFileName(file);
        const std::string stem(name.substr(0, name.find('.')));
        dos::FindState search;
        if (dos::FindFirst(StartDirectoryPath(stem + ".BAK"), AnyFile, search) != dos::error::None) continue;
        const std::uint32_t backedUp = stampOf(search.entry);
        bool newer = false;
        for (dos::DosError error = dos::FindFirst(StartDirectoryPath(stem + ".BA?"), AnyFile, search);
             error == dos::error::None && !newer; error = dos::FindNext(search)) {
            const char last = search.entry.name.empty() ? '\0' : search.entry.name.back();
            const bool copy = last == 'D' || (last >= '1' && last <= '0' + NumberedCopies);
            newer = copy && stampOf(search.entry) >= backedUp;
        }
        if (newer) files.push_back(file);
    }
    return files;
}

std::optional<DamageReport> SetAsideDamagedRecords(DataFile file) {
    switch (file) {
        case DataFile::Library: return Check<LibRecord>(file);
        case DataFile::Box: return Check<BoxRecord>(file);
        case DataFile::Bin: return Check<BinRecord>(file);
        case DataFile::Volume: return Check<VolRecord>(file);
        case DataFile::Files: return Check<FileRecord>(file);
        case DataFile::Correspondent: return Check<CorRecord>(file);
        case DataFile::Tickler: return Check<TicklerRecord>(file);
    }
    return std::nullopt;
}

}  // namespace store
