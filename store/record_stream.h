#pragma once
// A buffered stream over one data file, opened by DOS path.
//
// The stream keeps an error state: a read past the end of the file (or of a
// record cut short), a failed DOS read or write, or a record of an unknown or
// unexpected type sets it, and it stays set until the caller clears it.
// While it is set, reads and writes do nothing and fail; seeking and flushing
// still work, so that "clear, seek, write, test, flush" and "read until the
// error, clear" are the two patterns every user follows.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace store {

enum class StreamError : std::uint8_t {
    None,
    Read,         // read past the end, or a DOS read failed
    Write,        // a DOS write failed or was cut short (disk full)
    UnknownType,  // a record's type id is not registered
    WrongType,    // a registered record of another kind than the reader expects
    BadPosition,  // a read or write at a position outside the file
};

class RecordStream {
public:
    explicit RecordStream(std::size_t bufferSize);
    ~RecordStream();
    RecordStream(const RecordStream&) = delete;
    RecordStream& operator=(const RecordStream&) = delete;

    // Opens an existing file for reading and writing.
    dos::DosError Open(std::string_view path);
    // Creates the file empty (truncating one that exists) for reading and writing.
    dos::DosError Create(std::string_view path);
    bool IsOpen() const { return handle_ != 0; }
    // Writes the buffer out and closes the file; the error state is cleared.
    void Close();

    void Seek(std::uint32_t position) { position_ = position; }
    std::uint32_t Position() const { return position_; }
    // The length of the file, counting what is still in the buffer.
    std::uint32_t Length() const;

    // Reads exactly `count` bytes at the position, or sets Read and fails.
    bool Read(void* buffer, std::size_t count);
    // Reads up to `count` bytes at the position, fewer only at the end of the
    // file, and returns how many; a failed DOS read sets Read. A long read
    // goes past the buffer straight to the file (the buffer is written back
    // first), so that a whole-file pass costs few DOS calls.
    std::size_t ReadUpTo(void* buffer, std::size_t count);
    // Writes `count` bytes at the position (at most at the end of the file:
    // a write would never leave a gap), or sets an error and fails. A write
    // of at least the buffer's size goes straight to the file.
    bool Write(const void* buffer, std::size_t count);
    // Writes the buffer to the file; a failure sets Write.
    void Flush();

    StreamError Error() const { return error_; }
    bool Good() const { return error_ == StreamError::None; }
    // Sets the error state (record readers report unknown types with it);
    // an error already set is kept.
    void SetError(StreamError error);
    void ClearError() { error_ = StreamError::None; }
    // The DOS error behind the last Read or Write error, 0 when there was none.
    dos::DosError LastDosError() const { return lastDosError_; }

private:
    bool LoadWindow(std::uint32_t position);
    std::size_t CopyFromWindow(std::uint8_t* out, std::size_t count);
    std::size_t ReadPastWindow(std::uint8_t* out, std::size_t count);
    bool WritePastWindow(const std::uint8_t* in, std::size_t count);
    bool WriteBack();
    void ForgetWindow();

    std::vector<std::uint8_t> buffer_;
    dos::FileHandle handle_ = 0;
    std::uint32_t position_ = 0;
    std::uint32_t fileLength_ = 0;  // what the file holds on disk
    std::uint32_t windowStart_ = 0;  // file offset of buffer_[0]
    std::size_t windowFill_ = 0;     // bytes of buffer_ that mirror or replace the file
    bool dirty_ = false;
    StreamError error_ = StreamError::None;
    dos::DosError lastDosError_ = dos::error::None;
};

}  // namespace store
