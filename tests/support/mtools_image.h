#pragma once
// A FAT image worked on with the mtools, the independent oracle for the
// FAT driver: filling fixtures and reading back what the driver wrote.
//
// DOS paths are written as the driver takes them ("\DIR\FILE.TXT"). The
// tools run with MTOOLS_SKIP_CHECK=1, no configuration file and no long
// names, so nothing outside the test changes what they do.

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>

#include "tests/support/mtools_listing.h"
#include "tests/support/tool_runner.h"

namespace dw::test {

class MtoolsImage {
public:
    explicit MtoolsImage(std::string imagePath);

    const std::string& ImagePath() const { return imagePath_; }
    // Output of the last tool that failed, for test messages.
    const std::string& LastError() const { return lastError_; }

    // Stores `content` as a file, stamped with `modified` (local time; now when 0).
    bool WriteFile(const std::string& dosPath, const std::string& content, std::time_t modified = 0);
    bool CopyIn(const std::string& hostFile, const std::string& dosPath);
    bool MakeDirectory(const std::string& dosPath);
    bool RemoveDirectory(const std::string& dosPath);
    bool Delete(const std::string& dosPath);
    // `changes` as mattrib takes them: "+h", "-r", "+s", "-a".
    bool SetAttributes(const std::string& dosPath, const std::string& changes);
    // An empty label removes the label.
    bool SetLabel(const std::string& label);

    std::optional<std::string> ReadFile(const std::string& dosPath);
    // Every file on the disk by DOS path ("\\SUB\\FILE.TXT"), read in one mcopy run.
    std::optional<std::map<std::string, std::string>> ReadAllFiles();
    // `mdir -a` of a directory.
    std::optional<MtoolsListing> List(const std::string& dosDirectory);
    // Read-only, hidden, system and archive bits of one entry.
    std::optional<std::uint8_t> Attributes(const std::string& dosPath);
    // The volume label ("" for none).
    std::optional<std::string> Label();
    std::optional<MtoolsGeometry> Geometry();

    // "\DIR\FILE" as the mtools write it: "::/DIR/FILE".
    static std::string MtoolsPath(const std::string& dosPath);

private:
    ToolResult Run(std::vector<std::string> argv);
    bool Succeeds(std::vector<std::string> argv);

    std::string imagePath_;
    std::string lastError_;
};

// What `fsck.fat -n` says of an image.
struct FsckReport {
    bool clean = false;          // exit code 0 and nothing reported
    bool crossLinked = false;    // two chains share a cluster
    std::uint32_t usedClusters = 0;
    std::uint32_t totalClusters = 0;
    std::string text;            // the whole output, for messages
};
FsckReport CheckImage(const std::string& imagePath);

// Compresses a file into the SZDD format with mscompress; false on failure.
bool CompressSzdd(const std::string& source, const std::string& target);

}  // namespace dw::test
