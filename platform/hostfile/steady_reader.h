#pragma once
// A host file opened read-only by host path, read at offsets so that each
// read sees the file as it stood between two writes: a read during which the
// file changed (another program wrote to it) is made again, so a record being
// rewritten is seen whole, before or after the write, never half of each.
// (The file system stamps writes with a coarse clock, so a file written in
// the last seconds is read twice, and the bytes count when both agree.)
// Nothing is ever written, and no lock is taken: a program that has the file
// open goes on undisturbed.

#include <cstddef>
#include <cstdint>
#include <string>

namespace hostfile {

class SteadyReader {
public:
    SteadyReader() = default;
    ~SteadyReader();
    SteadyReader(const SteadyReader&) = delete;
    SteadyReader& operator=(const SteadyReader&) = delete;

    // Opens the file; on failure the text of the system's error (errno)
    // comes back in `error`.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return descriptor_ >= 0; }
    void Close();

    // Whether `path` names the open file, by this name, another or a link.
    bool IsNamedBy(const std::string& path) const;
    // The file's length now.
    std::uint64_t Length() const;
    // Reads up to `count` bytes at `offset`, fewer only at the end of the
    // file; -1 on a failed read (the error text in `error`).
    long long ReadAt(std::uint64_t offset, void* buffer, std::size_t count, std::string& error) const;

private:
    int descriptor_ = -1;
};

}  // namespace hostfile
