#pragma once
// Where a command-line answer goes: standard output, or a host file named
// by the user. A named file is written under a temporary name beside it and
// takes its name only when everything was written, so a failed or broken-off
// export never leaves half a file in place of an earlier one. A name that is
// a link writes the file it names, also one not made yet (the link stays);
// a device or a pipe (/dev/null, a FIFO) is written to directly.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace hostfile {

class OutputFile {
public:
    // An empty path is standard output.
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes the temporary file (nothing for standard output); the system's
    // error text in `error` on failure.
    bool Open(std::string& error);
    void Write(std::string_view bytes);
    // Flushes, and gives a named file its name; false with `error` when
    // anything could not be written (the temporary file is then removed).
    bool Commit(std::string& error);

private:
    void Discard();

    std::string path_;
    std::string target_;     // the regular file that gets the bytes
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    bool failed_ = false;
    int failure_ = 0;
};

}  // namespace hostfile
