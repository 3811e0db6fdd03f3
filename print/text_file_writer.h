#pragma once
// A text file written line by line through the DOS layer, each line ended
// with carriage return and line feed. The first failure is kept: later lines
// are dropped and Close reports it.

#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace print {

class TextFileWriter {
public:
    TextFileWriter() = default;
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Creates (empties) the file.
    dos::DosError Create(std::string_view path);
    void WriteLine(std::string_view line);
    // Writes what is buffered and closes; the first error of the file's life.
    dos::DosError Close();
    dos::DosError Error() const { return error_; }

private:
    void Flush();

    dos::FileHandle handle_ = 0;
    std::string buffer_;
    dos::DosError error_ = dos::error::None;
};

}  // namespace print
