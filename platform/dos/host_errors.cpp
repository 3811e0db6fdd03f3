#include "platform/dos/host_errors.h"

#include <cerrno>

namespace dos {

DosError DosErrorFromErrno(int hostErrno)
{
    switch (hostErrno) {
    case 0:
        return error::None;
    case ENOENT:
        return error::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return error::PathNotFound;
    case EMFILE:
    case ENFILE:
        return error::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY:
    case EROFS:
        return error::AccessDenied;
    case EBADF:
        return error::InvalidHandle;
    case ENOMEM:
        return error::NotEnoughMemory;
    case EXDEV:
        return error::NotSameDevice;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return error::DiskFull;
    case EIO:
        return error::GeneralFailure;
    default:
        return error::AccessDenied;
    }
}

}  // namespace dos
