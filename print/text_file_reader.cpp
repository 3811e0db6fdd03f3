#include "print/text_file_reader.h"

namespace print {
namespace {

constexpr std::size_t ChunkSize = 4096;

}  // namespace

TextFileReader::~TextFileReader() { Close(); }

dos::DosError TextFileReader::Open(std::string_view path) {
    Close();
    const dos::DosError error = dos::Open(path, dos::OpenMode::Read, handle_);
    if (error != dos::error::None) handle_ = 0;
    ended_ = false;
    return error;
}

void TextFileReader::Close() {
    if (handle_ != 0) dos::Close(handle_);
    handle_ = 0;
    buffer_.clear();
    next_ = 0;
    ended_ = true;
}

bool TextFileReader::Fill() {
    if (next_ < buffer_.size()) return true;
    buffer_.clear();
    next_ = 0;
    if (handle_ == 0 || ended_) return false;
    buffer_.resize(ChunkSize);
    std::size_t done = 0;
    if (dos::Read(handle_, buffer_.data(), ChunkSize, done) != dos::error::None) done = 0;
    buffer_.resize(done);
    if (done == 0) ended_ = true;
    return done > 0;
}

bool TextFileReader::HasLine() { return Fill(); }

std::string TextFileReader::ReadLine(std::size_t maxCharacters) {
    std::string line;
    while (Fill()) {
        const char c = buffer_[next_++];
        if (c == '\n') break;
        if (line.size() < maxCharacters) line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace print
