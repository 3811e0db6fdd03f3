#include "store/durable_files.h"

#include "platform/dos/dos.h"
#include "store/start_directory.h"

namespace store {

bool CommitStartDirectoryFile(const std::string& name) {
    dos::FileHandle handle = 0;
    if (dos::Open(StartDirectoryPath(name), dos::OpenMode::Read, handle) != dos::error::None) return false;
    const bool committed = dos::Commit(handle) == dos::error::None;
    return dos::Close(handle) == dos::error::None && committed;
}

void CommitStartDirectory() { dos::CommitDirectory(StartDirectory()); }

}  // namespace store
