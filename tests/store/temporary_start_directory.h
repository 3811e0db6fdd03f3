#pragma once
// A start directory C:\DISKWRT on a temporary host folder behind drive C:,
// and the reset of the store's process-wide state between cases.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace store_test {

// Makes the host folders and points the DOS drive table at them; the same
// setup serves the tests and the fuzz entry point.
class TemporaryStartDirectory {
public:
    TemporaryStartDirectory();
    ~TemporaryStartDirectory();
    TemporaryStartDirectory(const TemporaryStartDirectory&) = delete;
    TemporaryStartDirectory& operator=(const TemporaryStartDirectory&) = delete;

    // The host folder behind C:\DISKWRT.
    const std::filesystem::path& HostFolder() const { return startFolder_; }
    std::filesystem::path HostPath(const std::string& fileName) const { return startFolder_ / fileName; }

    std::vector<std::uint8_t> ReadHostFile(const std::string& fileName) const;
    void WriteHostFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) const;
    bool HostFileExists(const std::string& fileName) const;
    // A host folder for fixtures (images) outside every drive.
    std::filesystem::path ScratchFolder() const { return root_; }
    // Adds a drive whose entry links to `target` (an image: a floppy drive).
    void LinkDrive(char letter, const std::filesystem::path& target) const;

    // Closes every data file and puts the store's process-wide state back to
    // how a start finds it (types registered, settings at first-run values).
    static void ResetStore();

private:
    std::filesystem::path root_;
    std::filesystem::path startFolder_;
};

}  // namespace store_test
