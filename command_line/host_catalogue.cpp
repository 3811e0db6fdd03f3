/*
 * Serves the catalogue's bytes to the export code from host files, with one reader for each
 * DataFile value. Open must succeed before lengths and contents are asked for.
 */
#include "command_line/host_catalogue.h"

namespace command_line {
namespace {

constexpr store::DataFile CatalogueFiles[] = {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                              store::DataFile::Volume, store::DataFile::Files};

// The enumerator's value is the index into files_. Open uses it without a range test, so the five
// catalogue files must have values from 0 to 4.
std::size_t IndexOf(store::DataFile file) { return std::size_t(file); }

}  // namespace

bool HostCatalogue::Open(const std::string& directory, std::string& path, std::string& reason) {
    for (const store::DataFile file : CatalogueFiles) {
        path = directory + "/" + store::DataFileName(file);
        // Stops at the first failure, leaving path and reason about that file.
        if (!files_[IndexOf(file)].Open(path, reason)) return false;
    }
    return true;
}

bool HostCatalogue::Holds(const std::string& path) const {
    for (const hostfile::SteadyReader& file : files_)
        if (file.IsNamedBy(path)) return true;
    return false;
}

std::uint64_t HostCatalogue::Length(store::DataFile file) {
    // A DataFile outside the five counts as empty: length 0 here, and 0 bytes without an error
    // text from ReadAt.
    return IndexOf(file) < files_.size() ? files_[IndexOf(file)].Length() : 0;
}

long long HostCatalogue::ReadAt(store::DataFile file, std::uint64_t offset, void* buffer, std::size_t count,
                                std::string& error) {
    if (IndexOf(file) >= files_.size()) return 0;
    return files_[IndexOf(file)].ReadAt(offset, buffer, count, error);
}

}  // namespace command_line
