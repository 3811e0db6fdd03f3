/*
 * Recognises a disk image's format from its first bytes and tells which libdsk driver handles it
 * and whether it counts as writable. ImageFormatOfFile reads the header and passes it to
 * ImageFormatOfHeader; whatever matches no signature, or cannot be read, is Raw.
 */
#include "platform/fat/image_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string_view>

namespace fat {
namespace {

bool StartsWith(const std::uint8_t* header, std::size_t length, std::string_view signature)
{
    // The length test comes first, so a header shorter than the signature is not read past its
    // end.
    return length >= signature.size() && std::memcmp(header, signature.data(), signature.size()) == 0;
}

}  // namespace

ImageFormat ImageFormatOfHeader(const std::uint8_t* header, std::size_t length)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps zero bytes inside a signature in its length. The signatures differ in
    // their first byte, so the order of the tests does not matter.
    if (StartsWith(header, length, "IMD "sv))
        return ImageFormat::ImageDisk;
    // A TeleDisk header is "TD" or "td", a zero volume sequence and a
    // version byte; a boot sector never starts so (it starts with a jump).
    if ((StartsWith(header, length, "TD\0"sv) || StartsWith(header, length, "td\0"sv)))
        return ImageFormat::TeleDisk;
    if (StartsWith(header, length, "CQ\x14"sv))
        return ImageFormat::CopyQm;
    if (StartsWith(header, length, "MV - CPC"sv))
        return ImageFormat::CpcDsk;
    if (StartsWith(header, length, "EXTENDED CPC DSK"sv))
        return ImageFormat::ExtendedCpcDsk;
    return ImageFormat::Raw;
}

ImageFormat ImageFormatOfFile(const std::string& hostPath)
{
    // O_NONBLOCK keeps the open from waiting if the path is a FIFO without a writer; the S_ISREG
    // test then rules it out.
    const int descriptor = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return ImageFormat::Raw;
    struct stat status {};
    std::array<std::uint8_t, ImageSignatureBytes> header{};
    ssize_t got = 0;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        got = ::pread(descriptor, header.data(), header.size(), 0);
    ::close(descriptor);
    return got > 0 ? ImageFormatOfHeader(header.data(), std::size_t(got)) : ImageFormat::Raw;
}

const char* LibdskDriverName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::ImageDisk:
        return "imd";
    case ImageFormat::TeleDisk:
        return "tele";
    case ImageFormat::CopyQm:
        return "copyqm";
    case ImageFormat::CpcDsk:
        return "dsk";
    case ImageFormat::ExtendedCpcDsk:
        return "edsk";
    case ImageFormat::Raw:
        break;
    }
    // Raw has no driver name, so callers must expect null.
    return nullptr;
}

bool IsWritableImageFormat(ImageFormat format)
{
    // TeleDisk and CopyQm are the two formats reported as not writable.
    return format == ImageFormat::Raw || format == ImageFormat::ImageDisk || format == ImageFormat::CpcDsk ||
           format == ImageFormat::ExtendedCpcDsk;
}

}  // namespace fat
