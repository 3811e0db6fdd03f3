#include "bench/catalogue_generator.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <vector>

#include "store/records.h"
#include "store/settings_record.h"

namespace bench {
namespace {

constexpr std::int32_t DiskCapacity = 1457664;
constexpr const char* Directories[] = {" :\\", " :\\DOCS", " :\\DOCS\\LETTERS", " :\\PROGRAMS",
                                       " :\\PROGRAMS\\UTIL\\OLD"};
constexpr const char* Extensions[] = {"TXT", "DOC", "EXE", "COM", "BAT", "WK1", "DBF", "ZIP", "PCX", "SYS"};

// One data file written front to back, records encoded by their own type.
class RecordWriter {
public:
    RecordWriter(const std::filesystem::path& path) : path_(path), out_(path, std::ios::binary | std::ios::trunc) {}

    template <class Record>
    void Put(const Record& record) {
        std::array<std::uint8_t, Record::Length> bytes{};
        record.Encode(bytes);
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
        if (pending_.size() >= (1u << 20)) Drain();
    }

    // Writes what is pending; false when the file could not be written.
    bool Finish(std::string& error) {
        Drain();
        out_.close();
        if (out_.fail()) {
            error = "cannot write " + path_.string();
            return false;
        }
        return true;
    }

private:
    void Drain() {
        out_.write(reinterpret_cast<const char*>(pending_.data()), std::streamsize(pending_.size()));
        pending_.clear();
    }

    std::filesystem::path path_;
    std::ofstream out_;
    std::vector<std::uint8_t> pending_;
};

std::string Digits(std::int64_t value, int width) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value));
    return text;
}

template <class Record>
void NameRepository(Record& record, std::int32_t identifier, const char* kind) {
    record.identifier = identifier;
    record.position = std::int32_t(identifier * std::int64_t(Record::Length));
    record.name = std::string(kind) + " " + std::to_string(identifier);
    record.comment = std::string("Comment of ") + kind + " " + std::to_string(identifier);
    record.colour = std::uint8_t(identifier % 5);
}

store::FileRecord FileOf(const store::VolRecord& disk, std::int64_t g) {
    store::FileRecord file;
    file.libraryId = disk.libraryId;
    file.boxId = disk.boxId;
    file.binId = disk.binId;
    file.diskId = disk.identifier;
    file.position = std::int32_t(g * std::int64_t(store::FileRecord::Length));
    file.directory = Directories[g % 5];
    const std::string stem = g % 100 == 0 ? "QZ" + Digits(g / 100 % 1000000, 6) : "F" + Digits(g % 10000000, 7);
    file.name = stem + "." + Extensions[g % 10];
    file.size = std::int32_t(g * 131 % 200000);
    if (g % 10 == 3) file.comment = "Comment of file " + std::to_string(g);
    const std::uint32_t day = std::uint32_t(g % 28 + 1);
    const std::uint32_t month = std::uint32_t(g / 28 % 12 + 1);
    const std::uint32_t year = std::uint32_t(1985 + g % 9);
    const std::uint32_t date = (year - 1980) << 9 | month << 5 | day;
    const std::uint32_t time = 12u << 11;
    file.dateTime = date << 16 | time;
    file.attributes = 0x20;
    return file;
}

store::CorRecord CorrespondentOf(std::int32_t identifier) {
    store::CorRecord record;
    record.identifier = identifier;
    record.position = std::int32_t(identifier * std::int64_t(store::CorRecord::Length));
    record.salutation = "Mr.";
    record.firstName = "First " + std::to_string(identifier);
    record.lastName = "Last " + std::to_string(identifier);
    record.company = "Generated Company";
    record.areaCode = "555";
    record.telephone = "555-" + Digits(identifier % 10000, 4);
    record.address = std::to_string(identifier + 1);
    record.street = "Main Street";
    record.city = "Springfield";
    record.country = "USA";
    record.state = "IL";
    record.zip = "62701";
    return record;
}

bool WriteSettings(const std::filesystem::path& directory, const CatalogueSummary& summary,
                   std::string& error) {
    store::SettingsRecord settings = store::SettingsRecord::FirstRun("");
    settings.IdCounter(store::IdKind::Library) = std::int32_t(summary.libraries - 1);
    settings.IdCounter(store::IdKind::Box) = std::int32_t(summary.boxes - 1);
    settings.IdCounter(store::IdKind::Bin) = std::int32_t(summary.bins - 1);
    settings.IdCounter(store::IdKind::Disk) = std::int32_t(summary.disks - 1);
    settings.IdCounter(store::IdKind::Correspondent) = std::int32_t(summary.correspondents - 1);
    std::array<std::uint8_t, store::SettingsRecord::Length> bytes{};
    settings.Encode(bytes);
    std::ofstream out(directory / "DW.INI", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (out.fail()) {
        error = "cannot write " + (directory / "DW.INI").string();
        return false;
    }
    return true;
}

}  // namespace

bool GenerateCatalogue(const std::filesystem::path& directory, const CatalogueShape& shape,
                       CatalogueSummary& summary, std::string& error) {
    summary = {};
    const std::int64_t disks = std::int64_t(shape.libraries) * shape.boxesPerLibrary * shape.binsPerBox * shape.disksPerBin;
    if (shape.libraries < 0 || shape.boxesPerLibrary < 0 || shape.binsPerBox < 0 || shape.disksPerBin < 0 ||
        shape.filesPerDisk < 0 || shape.mailedEvery < 0 || shape.correspondents < 0 ||
        disks * shape.filesPerDisk * std::int64_t(store::FileRecord::Length) > INT32_MAX) {
        error = "the shape does not fit the data files' 32-bit positions";
        return false;
    }
    const bool mailing = shape.mailedEvery > 0 && shape.correspondents > 0;

    RecordWriter libraries(directory / "DWLIB.DAT"), boxes(directory / "DWBOX.DAT"), bins(directory / "DWBIN.DAT"),
        volumes(directory / "DWVOL.DAT"), files(directory / "DWFILES.DAT"), correspondents(directory / "DWCOR.DAT"),
        ticklers(directory / "DWTICKLE.DAT");

    for (std::int32_t c = 0; mailing && c < shape.correspondents; ++c) {
        correspondents.Put(CorrespondentOf(c));
        ++summary.correspondents;
    }
    std::int64_t fileNumber = 0;
    for (std::int32_t l = 0; l < shape.libraries; ++l) {
        store::LibRecord library;
        NameRepository(library, l, "Library");
        libraries.Put(library);
        ++summary.libraries;
        for (std::int32_t k = 0; k < shape.boxesPerLibrary; ++k) {
            store::BoxRecord box;
            NameRepository(box, std::int32_t(summary.boxes), "Box");
            box.libraryId = l;
            boxes.Put(box);
            ++summary.boxes;
            for (std::int32_t n = 0; n < shape.binsPerBox; ++n) {
                store::BinRecord bin;
                NameRepository(bin, std::int32_t(summary.bins), "Bin");
                bin.libraryId = l;
                bin.boxId = box.identifier;
                bins.Put(bin);
                ++summary.bins;
                for (std::int32_t v = 0; v < shape.disksPerBin; ++v) {
                    store::VolRecord disk;
                    NameRepository(disk, std::int32_t(summary.disks), "Disk");
                    disk.libraryId = l;
                    disk.boxId = box.identifier;
                    disk.binId = bin.identifier;
                    disk.capacity = DiskCapacity;
                    disk.freeSpace = std::int32_t(std::int64_t(disk.identifier) * 7919 % DiskCapacity);
                    disk.label = "DW" + Digits(disk.identifier % 1000000, 6);
                    disk.drive = "A";
                    disk.scanned = 1;
                    if (mailing && disk.identifier % shape.mailedEvery == 0) {
                        disk.status = store::RecordStatus::Mailed;
                        const std::int32_t correspondent = std::int32_t(summary.mailedDisks % shape.correspondents);
                        disk.correspondentPosition = std::int32_t(correspondent * store::CorRecord::Length);
                        store::TicklerRecord tickler;
                        tickler.position = std::int32_t(summary.mailedDisks * store::TicklerRecord::Length);
                        tickler.diskPosition = disk.position;
                        tickler.correspondentPosition = disk.correspondentPosition;
                        tickler.mailingDate = {1993, 1, 15};
                        tickler.tickleDate = {1993, 3, 1};
                        tickler.note = "Generated mailing";
                        disk.ticklerPosition = tickler.position;
                        ticklers.Put(tickler);
                        ++summary.mailedDisks;
                    }
                    volumes.Put(disk);
                    ++summary.disks;
                    for (std::int32_t f = 0; f < shape.filesPerDisk; ++f) files.Put(FileOf(disk, fileNumber++));
                    summary.files += shape.filesPerDisk;
                }
            }
        }
    }
    for (RecordWriter* writer : {&libraries, &boxes, &bins, &volumes, &files, &correspondents, &ticklers}) {
        if (!writer->Finish(error)) return false;
    }
    return WriteSettings(directory, summary, error);
}

}  // namespace bench
