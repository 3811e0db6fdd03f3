#include "print/text_file_writer.h"

namespace print {
namespace {

constexpr std::size_t FlushSize = 4096;

}  // namespace

TextFileWriter::~TextFileWriter() { Close(); }

dos::DosError TextFileWriter::Create(std::string_view path) {
    Close();
    error_ = dos::Create(path, 0, handle_);
    if (error_ != dos::error::None) handle_ = 0;
    return error_;
}

void TextFileWriter::WriteLine(std::string_view line) {
    if (handle_ == 0 || error_ != dos::error::None) return;
    buffer_ += line;
    buffer_ += "\r\n";
    if (buffer_.size() >= FlushSize) Flush();
}

void TextFileWriter::Flush() {
    if (handle_ == 0 || buffer_.empty() || error_ != dos::error::None) return;
    std::size_t done = 0;
    error_ = dos::Write(handle_, buffer_.data(), buffer_.size(), done);
    if (error_ == dos::error::None && done != buffer_.size()) error_ = dos::error::DiskFull;
    buffer_.clear();
}

dos::DosError TextFileWriter::Close() {
    if (handle_ == 0) return error_;
    Flush();
    const dos::DosError closed = dos::Close(handle_);
    handle_ = 0;
    if (error_ == dos::error::None) error_ = closed;
    return error_;
}

}  // namespace print
