#pragma once
// The seven catalogue files in the start directory, each with one
// process-wide buffered stream and its FileState.
//
// DWLIB.DAT, DWBOX.DAT, DWBIN.DAT, DWVOL.DAT and DWFILES.DAT are opened at
// start-up and stay open; DWCOR.DAT and DWTICKLE.DAT are opened on demand by
// their users, who may close them again.

#include <cstddef>

#include "store/file_state.h"
#include "store/record_file.h"

namespace store {

enum class DataFile { Library, Box, Bin, Volume, Files, Correspondent, Tickler };
inline constexpr DataFile AllDataFiles[] = {DataFile::Library, DataFile::Box,   DataFile::Bin,
                                            DataFile::Volume,  DataFile::Files, DataFile::Correspondent,
                                            DataFile::Tickler};

// "DWLIB.DAT" ...
const char* DataFileName(DataFile file);
// The buffer size of the file's stream.
std::size_t DataFileBufferSize(DataFile file);

// The process-wide record file (stream and state) of a catalogue file.
RecordFile& GetDataFile(DataFile file);
FileState StateOf(DataFile file);

// Opens the file in the start directory, or creates it empty, unless it is
// already open (state above Closed: then nothing changes). When both fail,
// the file's message is shown with a beep and no owner: for the five
// catalogue files 30-34 "Unable to open or create DWLIB.DAT." ... with
// "Termination!" and the stop icon, after which the program is ended
// (Reporter::Terminate); for DWCOR.DAT 35 and DWTICKLE.DAT 36 with
// "Warning!" and the exclamation icon, and the caller goes on without the
// file. DWCOR.DAT and DWTICKLE.DAT are first checked for damage and set
// aside as at start-up (damaged_files.h); DWCOR.DAT that then holds only
// deleted correspondents opens Empty.
// Returns the file's state.
FileState OpenDataFile(DataFile file);

// Flushes and closes one file (state Closed); a closed file is left alone.
void CloseDataFile(DataFile file);
// Flushes and closes every open catalogue file (shutdown, backup).
void CloseDataFiles();

}  // namespace store
