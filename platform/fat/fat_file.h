#pragma once
// An open file on a FAT drive. Handles to the same entry share one
// OpenFile; each keeps its own position and mode. Every call looks at the
// medium first, and a handle made before the medium changed answers
// StaleHandle from then on.

#include <memory>
#include <optional>

#include "platform/dos/drive_backend.h"
#include "platform/fat/mounted_medium.h"
#include "platform/fat/open_file.h"

namespace fat {

class FatFile : public dos::BackendFile {
public:
    FatFile(std::shared_ptr<MountedMedium> medium, std::shared_ptr<OpenFile> file, dos::OpenMode mode);

    dos::DosError Read(void* buffer, std::size_t count, std::size_t& done) override;
    dos::DosError Write(const void* buffer, std::size_t count, std::size_t& done) override;
    dos::DosError Seek(std::int64_t offset, dos::SeekOrigin origin, std::uint32_t& position) override;
    dos::DosError Length(std::uint32_t& length) override;
    dos::DosError GetDateTime(dos::DosDateTime& stamp) override;
    dos::DosError SetDateTime(dos::DosDateTime stamp) override;
    dos::DosError Close() override;

private:
    // Starts a call on this file: the medium is looked at and the shared
    // state read again when a failed call left it in doubt.
    dos::DosError Begin(MountedMedium::Access access);

    std::shared_ptr<MountedMedium> medium_;
    std::shared_ptr<OpenFile> file_;
    dos::OpenMode mode_;
    std::uint32_t position_ = 0;
    std::optional<dos::DosDateTime> stampAtClose_;
};

}  // namespace fat
