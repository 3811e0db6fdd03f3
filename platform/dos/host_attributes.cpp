#include "platform/dos/host_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/host_errors.h"

namespace dos {

namespace {

constexpr std::uint8_t KeptInXattr = attribute::Hidden | attribute::System | attribute::Archive | attribute::ReadOnly;

bool IsWritableByOwner(const struct stat& info)
{
    return (info.st_mode & S_IWUSR) != 0;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ParseDosAttributeText(const char* text, std::size_t length, std::uint8_t& attributes)
{
    if (length < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    unsigned value = 0;
    std::size_t digits = 0;
    for (std::size_t i = 2; i < length && text[i] != '\0'; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0 || digits == 8)
            return false;
        value = value * 16 + static_cast<unsigned>(digit);
        ++digits;
    }
    if (digits == 0)
        return false;
    attributes = static_cast<std::uint8_t>(value & 0xFF);
    return true;
}

namespace {

// Where the attributes of one file are read and written: by path or by descriptor.
struct AttributeTarget {
    const char* path = nullptr;
    int descriptor = -1;

    ssize_t Get(char* value, std::size_t size) const
    {
        return path != nullptr ? getxattr(path, DosAttributeXattrName, value, size)
                               : fgetxattr(descriptor, DosAttributeXattrName, value, size);
    }
    int Set(const char* value, std::size_t size) const
    {
        return path != nullptr ? setxattr(path, DosAttributeXattrName, value, size, 0)
                               : fsetxattr(descriptor, DosAttributeXattrName, value, size, 0);
    }
    int ChangeMode(mode_t mode) const { return path != nullptr ? chmod(path, mode) : fchmod(descriptor, mode); }
};

std::uint8_t ReadAttributes(const AttributeTarget& target, const struct stat& info)
{
    const bool directory = S_ISDIR(info.st_mode);
    std::uint8_t attributes = directory ? 0 : attribute::Archive;
    char text[64];
    const ssize_t length = target.Get(text, sizeof text);
    std::uint8_t stored = 0;
    if (length > 0 && ParseDosAttributeText(text, static_cast<std::size_t>(length), stored))
        attributes = stored & (attribute::Hidden | attribute::System | attribute::Archive |
                               (directory ? attribute::ReadOnly : 0));
    if (directory)
        return attributes | attribute::Directory;
    if (!IsWritableByOwner(info))
        attributes |= attribute::ReadOnly;
    return attributes;
}

DosError WriteAttributes(const AttributeTarget& target, const struct stat& info, std::uint8_t attributes)
{
    const bool directory = S_ISDIR(info.st_mode);
    attributes &= KeptInXattr;
    const bool readOnly = (attributes & attribute::ReadOnly) != 0;
    // Permission changes come in the order that keeps the xattr writable.
    auto changeMode = [&]() -> DosError {
        if (directory)
            return error::None;
        mode_t mode = info.st_mode & 07777;
        mode = readOnly ? (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
        if (mode != (info.st_mode & 07777) && target.ChangeMode(mode) != 0)
            return DosErrorFromErrno(errno);
        return error::None;
    };
    if (!readOnly) {
        if (DosError error = changeMode())
            return error;
    }
    char text[16];
    const int length = std::snprintf(text, sizeof text, "0x%x",
                                     static_cast<unsigned>(attributes | (directory ? attribute::Directory : 0)));
    if (target.Set(text, static_cast<std::size_t>(length)) != 0) {
        // Without user xattrs only the read-only bit can be kept.
        if (errno != ENOTSUP && errno != EPERM && errno != EACCES)
            return DosErrorFromErrno(errno);
    }
    if (readOnly)
        return changeMode();
    return error::None;
}

}  // namespace

std::uint8_t ReadHostAttributes(const std::string& hostPath, const struct stat& info)
{
    return ReadAttributes({hostPath.c_str(), -1}, info);
}

DosError WriteHostAttributes(const std::string& hostPath, const struct stat& info, std::uint8_t attributes)
{
    return WriteAttributes({hostPath.c_str(), -1}, info, attributes);
}

std::uint8_t ReadOpenFileAttributes(int descriptor, const struct stat& info)
{
    return ReadAttributes({nullptr, descriptor}, info);
}

DosError WriteOpenFileAttributes(int descriptor, const struct stat& info, std::uint8_t attributes)
{
    return WriteAttributes({nullptr, descriptor}, info, attributes);
}

}  // namespace dos
