#pragma once
// A floppy image made write-protected for the program, also when the tests
// run as root (who writes to a read-only file): the file is made read-only
// and, for root, immutable. The guard gives the file back as it was.

#include <string>

namespace dw::test {

class WriteProtection {
public:
    explicit WriteProtection(std::string path);
    ~WriteProtection();
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    // Whether the file cannot be opened for writing now (false where the
    // file system keeps no immutable flag and the tests run as root).
    bool Holds() const { return holds_; }
    // Makes the file writable again before the guard ends.
    void Release();

private:
    std::string path_;
    bool immutable_ = false;
    bool holds_ = false;
    bool released_ = false;
};

}  // namespace dw::test
