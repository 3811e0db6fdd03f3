/*
 * Reads the catalogue files through DOS handles separate from the store's own streams, and writes
 * an export to a DOS file. In both classes a handle of 0 means nothing is open, which the
 * destructors rely on. Open has to succeed before Length and ReadAt give more than 0. The sink
 * keeps its first error in error_, so a caller can write on without checking and learn the outcome
 * from Close.
 */
#include "export/dos_catalogue.h"

#include "store/data_files.h"
#include "store/start_directory.h"

namespace exporting {
namespace {

constexpr store::DataFile CatalogueFiles[] = {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                              store::DataFile::Volume, store::DataFile::Files};

}  // namespace

bool DosCatalogue::Open() {
    for (const store::DataFile file : CatalogueFiles) {
        store::RecordFile& recordFile = store::GetDataFile(file);
        if (recordFile.IsOpen()) recordFile.Stream().Flush();
        dos::FileHandle& handle = handles_[std::size_t(file)];
        if (dos::Open(store::StartDirectoryPath(store::DataFileName(file)), dos::OpenMode::Read, handle) !=
            dos::error::None) {
            // Cleared so that the destructor does not close a handle that was not opened; files
            // opened earlier in the loop stay open until then.
            handle = 0;
            return false;
        }
    }
    return true;
}

DosCatalogue::~DosCatalogue() {
    for (dos::FileHandle handle : handles_)
        if (handle != 0) dos::Close(handle);
}

std::uint64_t DosCatalogue::Length(store::DataFile file) {
    std::uint32_t length = 0;
    if (std::size_t(file) >= handles_.size() || handles_[std::size_t(file)] == 0) return 0;
    return dos::Length(handles_[std::size_t(file)], length) == dos::error::None ? length : 0;
}

long long DosCatalogue::ReadAt(store::DataFile file, std::uint64_t offset, void* buffer, std::size_t count,
                               std::string& error) {
    // A file that is not open reads as an empty one: 0 bytes and no error text.
    if (std::size_t(file) >= handles_.size() || handles_[std::size_t(file)] == 0) return 0;
    const dos::FileHandle handle = handles_[std::size_t(file)];
    std::uint32_t position = 0;
    std::size_t done = 0;
    if (dos::Seek(handle, std::int64_t(offset), dos::SeekOrigin::Begin, position) != dos::error::None ||
        dos::Read(handle, buffer, count, done) != dos::error::None) {
        error = "read error";
        return -1;
    }
    return static_cast<long long>(done);
}

dos::DosError DosFileSink::Create(const std::string& path) {
    path_ = path;
    error_ = dos::Create(path, 0, handle_);
    if (error_ != dos::error::None) handle_ = 0;
    return error_;
}

DosFileSink::~DosFileSink() { Close(); }

void DosFileSink::Write(std::string_view bytes) {
    if (handle_ == 0 || error_ != dos::error::None || bytes.empty()) return;
    std::size_t written = 0;
    error_ = dos::Write(handle_, bytes.data(), bytes.size(), written);
    // DOS reports a full disk as a successful write with a smaller count, so a short count becomes
    // an error here.
    if (error_ == dos::error::None && written != bytes.size()) error_ = dos::error::DiskFull;
}

dos::DosError DosFileSink::Close() {
    // A second call, such as the destructor's after an explicit Close, just returns the stored
    // result.
    if (handle_ == 0) return error_;
    const dos::DosError closed = dos::Close(handle_);
    handle_ = 0;
    if (error_ == dos::error::None) error_ = closed;
    if (error_ != dos::error::None) dos::Delete(path_);
    return error_;
}

}  // namespace exporting
