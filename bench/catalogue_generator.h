#pragma once
// A big catalogue made without the program: every data file of a start
// directory (DWLIB.DAT, DWBOX.DAT, DWBIN.DAT, DWVOL.DAT, DWFILES.DAT,
// DWCOR.DAT, DWTICKLE.DAT) and a DW.INI whose identifier counters follow
// the records, so that the program starts on it as on a catalogue it made
// itself. Records are encoded by the store's own record types.
//
// The catalogue is a full tree: every library has the same number of boxes,
// every box of bins, every bin of disks, every disk of file records, and
// identifiers are issued in that order from 0 (library l, box l * boxes + k,
// and so on), positions in file order. A disk's file records lie together,
// disk after disk, in DWFILES.DAT, as scans write them. Every value comes
// from the record's numbers alone, so a shape gives the same bytes on every
// machine; what a search finds is stated beside each field below.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

struct CatalogueShape {
    int libraries = 10;
    int boxesPerLibrary = 10;
    int binsPerBox = 10;
    int disksPerBin = 10;
    int filesPerDisk = 100;
    // Every n-th disk (0, n, 2n ...) is mailed, with a tickler; 0 mails none.
    int mailedEvery = 100;
    int correspondents = 10;
};

// What was written: the number of records of each kind.
struct CatalogueSummary {
    std::int64_t libraries = 0;
    std::int64_t boxes = 0;
    std::int64_t bins = 0;
    std::int64_t disks = 0;
    std::int64_t files = 0;
    std::int64_t mailedDisks = 0;
    std::int64_t correspondents = 0;
};

// The contents, by number (disk d counts from 0 over the whole catalogue,
// file g likewise over all file records):
// - names "Library 3", "Box 31", "Bin 314", "Disk 3141"; comments "Comment of ...";
// - disk d: label "DW" and d in six digits ("DW003141"), capacity 1457664,
//   free space (d * 7919) % 1457664, size code 3, drive "A", scanned;
// - file g: directory one of " :\", " :\DOCS", " :\DOCS\LETTERS",
//   " :\PROGRAMS", " :\PROGRAMS\UTIL\OLD" by g % 5; extension by g % 10
//   (TXT DOC EXE COM BAT WK1 DBF ZIP PCX SYS: each on a tenth of the files);
//   the name's stem is "QZ" and six digits when g % 100 == 0 (one file in a
//   hundred holds "qz"), else "F" and seven digits; size (g * 131) % 200000;
//   every tenth file has a comment; date day g % 28 + 1 of month g / 28 % 12
//   + 1 of year 1985 + g % 9 (so "Same Date" 01/01/1985 is rare, a year
//   holds a ninth), time 12:00:00;
// - correspondents "Mr." first name "First n", last name "Last n".
// Returns false with `error` set when a file cannot be written.
bool GenerateCatalogue(const std::filesystem::path& directory, const CatalogueShape& shape,
                       CatalogueSummary& summary, std::string& error);

// Writes `records` as the whole of one data file, each encoded by its own
// type, for a benchmark that needs a file of a shape of its own.
template <class Record>
bool WriteDataFile(const std::filesystem::path& path, const std::vector<Record>& records) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Record& record : records) {
        std::array<std::uint8_t, Record::Length> bytes{};
        record.Encode(bytes);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    out.close();
    return !out.fail();
}

}  // namespace bench
