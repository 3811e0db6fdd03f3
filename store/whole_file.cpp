#include "store/whole_file.h"

#include "platform/dos/dos.h"

namespace store {

std::optional<std::string> ReadWholeFile(const std::string& path, std::uint32_t longest) {
    dos::FileHandle handle = 0;
    if (dos::Open(path, dos::OpenMode::Read, handle) != dos::error::None) return std::nullopt;
    std::uint32_t length = 0;
    std::optional<std::string> text;
    if (dos::Length(handle, length) == dos::error::None && length <= longest) {
        std::string bytes(length, '\0');
        std::size_t done = 0;
        if (dos::Read(handle, bytes.data(), bytes.size(), done) == dos::error::None && done == length)
            text = std::move(bytes);
    }
    dos::Close(handle);
    return text;
}

}  // namespace store
