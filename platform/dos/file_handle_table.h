#pragma once
// The process's open files by DOS file handle. Handles start at
// FirstFileHandle (0 to 4 belong to the standard devices under DOS) and at
// most MaxOpenFiles files are open at once.

#include <array>
#include <memory>

#include "platform/dos/dos.h"
#include "platform/dos/drive_backend.h"

namespace dos {

struct OpenFile {
    // Keeps the backend alive while its file is open, even when its drive
    // entry is re-pointed meanwhile.
    std::shared_ptr<DriveBackend> drive;
    std::unique_ptr<BackendFile> file;
    OpenMode mode = OpenMode::Read;
};

class FileHandleTable {
public:
    bool IsFull() const;
    // error::TooManyOpenFiles when every handle is in use.
    DosError Add(OpenFile file, FileHandle& handle);
    // nullptr for a handle that is not open.
    OpenFile* Find(FileHandle handle);
    // Closes the file and frees its handle.
    DosError Close(FileHandle handle);
    void CloseAll();

private:
    std::array<OpenFile, MaxOpenFiles> files_;
};

FileHandleTable& TheFileHandleTable();

}  // namespace dos
