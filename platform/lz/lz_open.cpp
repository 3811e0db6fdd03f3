// Opening, deleting and closing files for the LZ service.

#include "platform/dos/dos.h"
#include "platform/lz/lz.h"

namespace lz {

LzHandle LZOpenFile(std::string_view path, OpenStyle style, dos::DosError& dosError)
{
    dosError = dos::error::None;
    const bool destination = style == OpenStyle::Write || style == OpenStyle::Create;
    const int failure = destination ? error::BadOutHandle : error::BadInHandle;
    if (path.empty()) {
        dosError = dos::error::FileNotFound;
        return failure;
    }
    dos::FileHandle handle = 0;
    switch (style) {
    case OpenStyle::Read:
        dosError = dos::Open(path, dos::OpenMode::Read, handle);
        break;
    case OpenStyle::Write:
        dosError = dos::Open(path, dos::OpenMode::Write, handle);
        break;
    case OpenStyle::ReadWrite:
        dosError = dos::Open(path, dos::OpenMode::ReadWrite, handle);
        break;
    case OpenStyle::Create:
        dosError = dos::Create(path, 0, handle);
        break;
    case OpenStyle::Delete:
        dosError = dos::Delete(path);
        return dosError == dos::error::None ? 0 : failure;
    default:
        dosError = dos::error::InvalidFunction;
        return error::BadValue;
    }
    return dosError == dos::error::None ? handle : failure;
}

LzHandle LZOpenFile(std::string_view path, OpenStyle style)
{
    dos::DosError ignored = dos::error::None;
    return LZOpenFile(path, style, ignored);
}

void LZClose(LzHandle handle)
{
    dos::Close(handle);
}

}  // namespace lz
