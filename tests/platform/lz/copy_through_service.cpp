#include "copy_through_service.h"

#include "platform/lz/lz.h"

namespace lz::testing {

std::int32_t CopyThroughService(const std::string& from, const std::string& to)
{
    const LzHandle source = LZOpenFile(from, OpenStyle::Read);
    if (source < 0)
        return source;
    const LzHandle destination = LZOpenFile(to, OpenStyle::Create);
    if (destination < 0) {
        LZClose(source);
        return destination;
    }
    const std::int32_t result = CopyLZFile(source, destination);
    LZClose(source);
    LZClose(destination);
    return result;
}

}  // namespace lz::testing
