#pragma once
// One file of fixed-length records: its buffered stream and its FileState.
// The catalogue files are seven of these (data_files.h); the label queues use
// the same class with their own names and messages.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos/dos_types.h"
#include "store/file_state.h"
#include "store/record_stream.h"

namespace store {

class RecordFile {
public:
    RecordFile(std::string fileName, std::size_t bufferSize);

    const std::string& FileName() const { return fileName_; }
    FileState State() const { return state_; }
    void SetState(FileState state) { state_ = state; }
    bool IsOpen() const { return state_ != FileState::Closed; }
    RecordStream& Stream() { return stream_; }

    // Opens the file at `path` for reading and writing, or creates it empty
    // when there is no such file; the state becomes HasRecords when the file
    // is not empty, else Empty. A file that exists but cannot be opened (read
    // only, in use) is never created over. On failure the state stays Closed
    // and the DOS error is returned.
    dos::DosError OpenOrCreate(std::string_view path);
    // Flushes and closes the stream; the state becomes Closed.
    void Close();

private:
    std::string fileName_;
    RecordStream stream_;
    FileState state_ = FileState::Closed;
};

}  // namespace store
