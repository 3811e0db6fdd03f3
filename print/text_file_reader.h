#pragma once
// A text file read line by line through the DOS layer. A line ends at a line
// feed (a carriage return before it is dropped) or at the end of the file; a
// line longer than the reader's limit is cut there and the rest of it is
// skipped.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace print {

class TextFileReader {
public:
    TextFileReader() = default;
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    dos::DosError Open(std::string_view path);
    bool IsOpen() const { return handle_ != 0; }
    // True while a line is left (a read error ends the file).
    bool HasLine();
    // The next line, at most maxCharacters of it; "" at the end.
    std::string ReadLine(std::size_t maxCharacters);
    void Close();

private:
    bool Fill();

    dos::FileHandle handle_ = 0;
    std::string buffer_;
    std::size_t next_ = 0;
    bool ended_ = false;
};

}  // namespace print
