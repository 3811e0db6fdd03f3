#include "store/record_file.h"

#include <utility>

namespace store {

RecordFile::RecordFile(std::string fileName, std::size_t bufferSize)
    : fileName_(std::move(fileName)), stream_(bufferSize) {}

dos::DosError RecordFile::OpenOrCreate(std::string_view path) {
    Close();
    dos::DosError error = stream_.Open(path);
    if (error == dos::error::None) {
        state_ = stream_.Length() > 0 ? FileState::HasRecords : FileState::Empty;
        return error;
    }
    // Creating truncates: only a file that is not there is made anew.
    if (error != dos::error::FileNotFound) return error;
    error = stream_.Create(path);
    if (error == dos::error::None) state_ = FileState::Empty;
    return error;
}

void RecordFile::Close() {
    stream_.Close();
    state_ = FileState::Closed;
}

}  // namespace store
