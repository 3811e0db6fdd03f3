#pragma once
// A private dosdevices folder for one test: a temporary directory holding
// "dosdevices" (the links) and "c" (the host directory behind drive C:),
// made the process-wide drive table for the test's life.

#include <string>

namespace dos::testing {

class TemporaryDrives {
public:
    TemporaryDrives();
    ~TemporaryDrives();
    TemporaryDrives(const TemporaryDrives&) = delete;
    TemporaryDrives& operator=(const TemporaryDrives&) = delete;

    const std::string& Root() const { return root_; }
    std::string Dosdevices() const { return root_ + "/dosdevices"; }
    // The host directory behind C:.
    std::string HostC() const { return root_ + "/c"; }

    // Makes "x:" a link to `target` (replacing an existing one).
    void Link(char driveLetter, const std::string& target) const;
    void Unlink(char driveLetter) const;

    // Host-side helpers for preparing fixtures.
    static void WriteHostFile(const std::string& path, const std::string& content);
    static std::string ReadHostFile(const std::string& path);
    static bool HostExists(const std::string& path);
    static void MakeHostDirectory(const std::string& path);

private:
    std::string root_;
    std::string previousDirectory_;
};

}  // namespace dos::testing
