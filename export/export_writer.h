#pragma once
// What an export is written as: the walk of the catalogue (catalogue_walk.h)
// hands each writer the repositories in tree order and each disk's file
// records; the writer turns them into bytes for its sink. CSV gives a row per
// file (and per disk without files), JSON and the page nest the levels.

#include <string_view>

#include "export/catalogue_places.h"
#include "export/file_fields.h"

namespace exporting {

// Where the bytes go: standard output or a host file (command line), a DOS
// file (the program).
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(std::string_view bytes) = 0;
};

// The repositories around a disk.
struct DiskPlace {
    const Repository& library;
    const Repository& box;
    const Repository& bin;
    const store::VolRecord& disk;
};

// A writer of rows (CSV, the JSON rows, the lines of find) also gets the
// lines of a search, whose files come in name order: then BeginDisk comes
// before each file whose disk differs from the previous file's, and no
// other Begin or End.
class ExportWriter {
public:
    virtual ~ExportWriter() = default;
    virtual void BeginLibrary(const Repository&) {}
    virtual void EndLibrary() {}
    virtual void BeginBox(const Repository&) {}
    virtual void EndBox() {}
    virtual void BeginBin(const Repository&) {}
    virtual void EndBin() {}
    virtual void BeginDisk(const DiskPlace&) {}
    virtual void File(const DiskPlace& place, const FileView& file) = 0;
    // After the disk's files; `fileCount` of them were given.
    virtual void EndDisk(const DiskPlace& place, std::size_t fileCount) = 0;
    // After everything: the writer writes out what it still holds.
    virtual void Finish() = 0;
};

}  // namespace exporting
