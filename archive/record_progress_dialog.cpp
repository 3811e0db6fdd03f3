/*
 * Shows how far the run has come and remembers a Cancel in a flag that can still be read after the
 * window has ended.
 */
#include "archive/record_progress_dialog.h"

#include "archive/archive_messages.h"
#include "disk/disk_message_box.h"

namespace archive {

RecordProgressDialog::RecordProgressDialog(win::Window* parent) : Dialog(parent, "RECORDPROGRESSDLG") {}

void RecordProgressDialog::ShowImage(std::size_t index, std::size_t count, const std::string& fileName) {
    SetItemText(CountText, disk::FillPlaceholder(message::RecordingImage, std::to_string(index + 1)) +
                               std::to_string(count));
    SetItemText(ImageText, fileName);
    // The bar counts the images finished: it stands at 0 of 12 for the first image and at 11 of 12
    // for the last.
    Progress(Bar).SetProgress(std::uint32_t(index), std::uint32_t(count));
}

void RecordProgressDialog::Cancel() {
    canceled_ = true;
    EndDialog(win::IdCancel);
}

}  // namespace archive
