#include "store/record_stream.h"

#include <algorithm>
#include <cstring>

namespace store {

RecordStream::RecordStream(std::size_t bufferSize) : buffer_(std::max<std::size_t>(bufferSize, 1)) {}

RecordStream::~RecordStream() { Close(); }

dos::DosError RecordStream::Open(std::string_view path) {
    Close();
    dos::FileHandle handle = 0;
    dos::DosError error = dos::Open(path, dos::OpenMode::ReadWrite, handle);
    if (error != dos::error::None) return error;
    std::uint32_t length = 0;
    error = dos::Length(handle, length);
    if (error != dos::error::None) {
        dos::Close(handle);
        return error;
    }
    handle_ = handle;
    fileLength_ = length;
    position_ = 0;
    return dos::error::None;
}

dos::DosError RecordStream::Create(std::string_view path) {
    Close();
    dos::FileHandle handle = 0;
    dos::DosError error = dos::Create(path, 0, handle);
    if (error != dos::error::None) return error;
    handle_ = handle;
    fileLength_ = 0;
    position_ = 0;
    return dos::error::None;
}

void RecordStream::Close() {
    if (handle_ != 0) {
        WriteBack();
        dos::Close(handle_);
        handle_ = 0;
    }
    ForgetWindow();
    fileLength_ = 0;
    position_ = 0;
    error_ = StreamError::None;
    lastDosError_ = dos::error::None;
}

std::uint32_t RecordStream::Length() const {
    std::uint32_t length = fileLength_;
    if (dirty_) length = std::max(length, std::uint32_t(windowStart_ + windowFill_));
    return length;
}

void RecordStream::SetError(StreamError error) {
    if (error_ == StreamError::None) error_ = error;
}

void RecordStream::ForgetWindow() {
    windowStart_ = 0;
    windowFill_ = 0;
    dirty_ = false;
}

bool RecordStream::WriteBack() {
    if (!dirty_) return true;
    dirty_ = false;
    std::uint32_t reached = 0;
    std::size_t done = 0;
    dos::DosError error = dos::Seek(handle_, windowStart_, dos::SeekOrigin::Begin, reached);
    if (error == dos::error::None && reached != windowStart_) error = dos::error::SeekError;
    // A count of 0 would truncate the file; a dirty window never has one.
    if (error == dos::error::None) error = dos::Write(handle_, buffer_.data(), windowFill_, done);
    if (error == dos::error::None && done != windowFill_) error = dos::error::DiskFull;
    if (error != dos::error::None) {
        // What reached the file is unknown: the window no longer mirrors it.
        fileLength_ = std::max(fileLength_, std::uint32_t(windowStart_ + done));
        ForgetWindow();
        lastDosError_ = error;
        SetError(StreamError::Write);
        return false;
    }
    fileLength_ = std::max(fileLength_, std::uint32_t(windowStart_ + windowFill_));
    return true;
}

bool RecordStream::LoadWindow(std::uint32_t position) {
    if (!WriteBack()) return false;
    ForgetWindow();
    std::uint32_t reached = 0;
    std::size_t done = 0;
    dos::DosError error = dos::Seek(handle_, position, dos::SeekOrigin::Begin, reached);
    if (error == dos::error::None && reached != position) error = dos::error::SeekError;
    if (error == dos::error::None) error = dos::Read(handle_, buffer_.data(), buffer_.size(), done);
    if (error != dos::error::None) {
        lastDosError_ = error;
        SetError(StreamError::Read);
        return false;
    }
    windowStart_ = position;
    windowFill_ = done;
    return true;
}

bool RecordStream::Read(void* buffer, std::size_t count) {
    if (!Good()) return false;
    if (handle_ == 0) {
        SetError(StreamError::Read);
        return false;
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        bool inWindow = position_ >= windowStart_ && position_ - windowStart_ < windowFill_;
        if (!inWindow) {
            if (position_ >= Length()) {
                SetError(StreamError::Read);
                return false;
            }
            if (!LoadWindow(position_)) return false;
            if (windowFill_ == 0) {
                SetError(StreamError::Read);
                return false;
            }
        }
        std::size_t offset = position_ - windowStart_;
        std::size_t piece = std::min(windowFill_ - offset, count);
        std::memcpy(out, buffer_.data() + offset, piece);
        out += piece;
        count -= piece;
        position_ += std::uint32_t(piece);
    }
    return true;
}

std::size_t RecordStream::CopyFromWindow(std::uint8_t* out, std::size_t count) {
    if (position_ < windowStart_ || position_ - windowStart_ >= windowFill_) return 0;
    const std::size_t offset = position_ - windowStart_;
    const std::size_t piece = std::min(windowFill_ - offset, count);
    std::memcpy(out, buffer_.data() + offset, piece);
    position_ += std::uint32_t(piece);
    return piece;
}

std::size_t RecordStream::ReadPastWindow(std::uint8_t* out, std::size_t count) {
    if (!WriteBack()) return 0;
    ForgetWindow();
    std::uint32_t reached = 0;
    std::size_t done = 0;
    dos::DosError error = dos::Seek(handle_, position_, dos::SeekOrigin::Begin, reached);
    if (error == dos::error::None && reached != position_) error = dos::error::SeekError;
    if (error == dos::error::None) error = dos::Read(handle_, out, count, done);
    if (error != dos::error::None) {
        lastDosError_ = error;
        SetError(StreamError::Read);
        return 0;
    }
    position_ += std::uint32_t(done);
    return done;
}

bool RecordStream::WritePastWindow(const std::uint8_t* in, std::size_t count) {
    if (!WriteBack()) return false;
    ForgetWindow();
    std::uint32_t reached = 0;
    std::size_t done = 0;
    dos::DosError error = dos::Seek(handle_, position_, dos::SeekOrigin::Begin, reached);
    if (error == dos::error::None && reached != position_) error = dos::error::SeekError;
    if (error == dos::error::None) error = dos::Write(handle_, in, count, done);
    if (error == dos::error::None && done != count) error = dos::error::DiskFull;
    fileLength_ = std::max(fileLength_, std::uint32_t(position_ + done));
    position_ += std::uint32_t(done);
    if (error != dos::error::None) {
        lastDosError_ = error;
        SetError(StreamError::Write);
        return false;
    }
    return true;
}

std::size_t RecordStream::ReadUpTo(void* buffer, std::size_t count) {
    if (!Good()) return 0;
    if (handle_ == 0) {
        SetError(StreamError::Read);
        return 0;
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t total = CopyFromWindow(out, count);
    while (total < count && Good() && position_ < Length()) {
        const std::size_t wanted = count - total;
        if (wanted >= buffer_.size()) {
            const std::size_t done = ReadPastWindow(out + total, wanted);
            total += done;
            break;
        }
        if (!LoadWindow(position_) || windowFill_ == 0) break;
        total += CopyFromWindow(out + total, wanted);
    }
    return total;
}

bool RecordStream::Write(const void* buffer, std::size_t count) {
    if (!Good()) return false;
    if (handle_ == 0) {
        SetError(StreamError::Write);
        return false;
    }
    if (position_ > Length() || std::uint64_t(position_) + count > 0x7FFFFFFFu) {
        SetError(StreamError::BadPosition);
        return false;
    }
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    if (count >= buffer_.size()) return WritePastWindow(in, count);
    while (count > 0) {
        // The window may grow at its end, so a record written right after the
        // previous one lands in the same buffer.
        bool fits = position_ >= windowStart_ && position_ - windowStart_ <= windowFill_ &&
                    position_ - windowStart_ < buffer_.size();
        if (!fits) {
            if (!WriteBack()) return false;
            ForgetWindow();
            windowStart_ = position_;
        }
        std::size_t offset = position_ - windowStart_;
        std::size_t piece = std::min(buffer_.size() - offset, count);
        std::memcpy(buffer_.data() + offset, in, piece);
        windowFill_ = std::max(windowFill_, offset + piece);
        dirty_ = true;
        in += piece;
        count -= piece;
        position_ += std::uint32_t(piece);
    }
    return true;
}

void RecordStream::Flush() {
    if (handle_ != 0) WriteBack();
}

}  // namespace store
