#pragma once
// Which catalogue file holds each record kind.

#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/cor_record.h"
#include "store/data_files.h"
#include "store/file_record.h"
#include "store/lib_record.h"
#include "store/tickler_record.h"
#include "store/vol_record.h"

namespace store {

template <class Record>
struct HomeFile;
template <> struct HomeFile<LibRecord> { static constexpr DataFile file = DataFile::Library; };
template <> struct HomeFile<BoxRecord> { static constexpr DataFile file = DataFile::Box; };
template <> struct HomeFile<BinRecord> { static constexpr DataFile file = DataFile::Bin; };
template <> struct HomeFile<VolRecord> { static constexpr DataFile file = DataFile::Volume; };
template <> struct HomeFile<FileRecord> { static constexpr DataFile file = DataFile::Files; };
template <> struct HomeFile<CorRecord> { static constexpr DataFile file = DataFile::Correspondent; };
template <> struct HomeFile<TicklerRecord> { static constexpr DataFile file = DataFile::Tickler; };

template <class Record>
RecordFile& HomeFileOf() { return GetDataFile(HomeFile<Record>::file); }

// The catalogue file of a repository level (Library ... Disk).
DataFile DataFileOfLevel(Level level);

}  // namespace store
