#include "platform/dos/file_handle_table.h"

namespace dos {

FileHandleTable& TheFileHandleTable()
{
    static FileHandleTable table;
    return table;
}

bool FileHandleTable::IsFull() const
{
    for (const OpenFile& open : files_) {
        if (!open.file)
            return false;
    }
    return true;
}

DosError FileHandleTable::Add(OpenFile file, FileHandle& handle)
{
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!files_[i].file) {
            files_[i] = std::move(file);
            handle = FirstFileHandle + static_cast<FileHandle>(i);
            return error::None;
        }
    }
    return error::TooManyOpenFiles;
}

OpenFile* FileHandleTable::Find(FileHandle handle)
{
    if (handle < FirstFileHandle || handle >= FirstFileHandle + static_cast<FileHandle>(files_.size()))
        return nullptr;
    OpenFile& open = files_[static_cast<std::size_t>(handle - FirstFileHandle)];
    return open.file ? &open : nullptr;
}

DosError FileHandleTable::Close(FileHandle handle)
{
    OpenFile* open = Find(handle);
    if (open == nullptr)
        return error::InvalidHandle;
    const DosError result = open->file->Close();
    open->file.reset();
    open->drive.reset();
    return result;
}

void FileHandleTable::CloseAll()
{
    for (std::size_t i = 0; i < files_.size(); ++i)
        Close(FirstFileHandle + static_cast<FileHandle>(i));
}

}  // namespace dos
