#include "diskview/transfer_space.h"

#include <cstdint>

#include "disk/disk_message_box.h"
#include "disk/disk_node.h"
#include "diskview/diskview_messages.h"
#include "diskview/view_disk_dialog.h"
#include "platform/lz/lz.h"
#include "platform/win/cursor.h"

namespace diskview {

bool CheckTransferSpace(const disk::DiskNode& destination, ViewDiskDlg& dialog) {
    if (lz::LZStart() < 0) {
        win::SetCursor(win::Cursor::Arrow());
        disk::ShowDiskMessage(&dialog, message::NoTransferMemory, message::CaptionError, win::BoxButtons::Ok,
                              win::BoxIcon::Stop);
        return false;
    }
    std::int64_t total = 0;
    for (const FileSelectionItem& item : dialog.Files().Items()) {
        if (!item.cleared && item.file.size > 0) total += item.file.size;
    }
    if (total > destination.FreeSpace()) {
        win::SetCursor(win::Cursor::Arrow());
        disk::ShowDiskMessage(&dialog, message::NoTransferSpace, message::CaptionWarning, win::BoxButtons::Ok,
                              win::BoxIcon::Stop);
        return false;
    }
    return true;
}

}  // namespace diskview
