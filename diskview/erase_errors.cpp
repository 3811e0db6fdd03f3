#include "diskview/erase_errors.h"

#include "diskview/diskview_messages.h"

namespace diskview {
namespace {

// The floppy could not be read, or could not be written.
bool IsReadError(dos::DosError error) {
    switch (error) {
    case dos::error::ReadFault:
    case dos::error::CrcError:
    case dos::error::SeekError:
    case dos::error::SectorNotFound:
    case dos::error::UnknownMedia:
    case dos::error::DriveNotReady:
    case dos::error::GeneralFailure:
        return true;
    default:
        return false;
    }
}

bool IsWriteError(dos::DosError error) {
    return error == dos::error::WriteProtected || error == dos::error::WriteFault;
}

}  // namespace

EraseFailure AttributeFailure(dos::DosError error) {
    switch (error) {
    case dos::error::FileNotFound: return {message::EraseFileNotFound, true};
    case dos::error::PathNotFound: return {message::ErasePathNotFound, true};
    case dos::error::AccessDenied: return {message::EraseAccessDenied, true};
    case dos::error::TooManyOpenFiles:
    case dos::error::InvalidHandle: return {message::EraseTooManyFiles, false};
    case dos::error::NotEnoughMemory: return {message::EraseLowMemory, false};
    default: return {message::EraseCancelled, false};
    }
}

EraseFailure DeleteFailure(dos::DosError error) {
    if (IsReadError(error)) return {message::EraseReadError, false};
    if (IsWriteError(error)) return {message::EraseWriteError, false};
    return {message::EraseFailed, true};
}

}  // namespace diskview
