#pragma once
// The catalogue files of a start directory on the host, opened read-only,
// for the command line: no DOS layer, no drives, no instance lock, so the
// program may be running on the same files (hostfile::SteadyReader reads
// each piece as it stood between two of its writes).

#include <array>
#include <string>

#include "export/catalogue_source.h"
#include "platform/hostfile/steady_reader.h"

namespace command_line {

class HostCatalogue : public exporting::CatalogueSource {
public:
    // Opens DWLIB.DAT, DWBOX.DAT, DWBIN.DAT, DWVOL.DAT and DWFILES.DAT in
    // `directory`; false with the file's path and the system's reason when
    // one cannot be opened.
    bool Open(const std::string& directory, std::string& path, std::string& reason);

    // Whether `path` names one of the files opened.
    bool Holds(const std::string& path) const;

    std::uint64_t Length(store::DataFile file) override;
    long long ReadAt(store::DataFile file, std::uint64_t offset, void* buffer, std::size_t count,
                     std::string& error) override;

private:
    std::array<hostfile::SteadyReader, 5> files_;
};

}  // namespace command_line
