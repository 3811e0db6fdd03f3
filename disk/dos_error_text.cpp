#include "disk/dos_error_text.h"

#include "disk/disk_messages.h"

namespace disk {

win::StringId AttributeErrorText(dos::DosError error) {
    switch (error) {
    case dos::error::PathNotFound: return message::InvalidPath;
    case dos::error::AccessDenied: return message::AccessDenied;
    default: return message::CannotModifyAttributes;
    }
}

win::StringId RemoveDirectoryErrorText(dos::DosError error) {
    switch (error) {
    case dos::error::FileNotFound: return message::FileNotFound;
    case dos::error::PathNotFound: return message::InvalidPath;
    case dos::error::AccessDenied: return message::AccessDenied;
    default: return message::CannotRemoveDirectory;
    }
}

}  // namespace disk
