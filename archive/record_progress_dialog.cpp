#include "archive/record_progress_dialog.h"

#include "archive/archive_messages.h"
#include "disk/disk_message_box.h"

namespace archive {
namespace {

// The bar is a row of block marks as wide as the dialog's text line.
constexpr std::size_t BarLength = 50;

}  // namespace

RecordProgressDialog::RecordProgressDialog(win::Window* parent) : Dialog(parent, "RECORDPROGRESSDLG") {}

void RecordProgressDialog::ShowImage(std::size_t index, std::size_t count, const std::string& fileName) {
    SetItemText(CountText, disk::FillPlaceholder(message::RecordingImage, std::to_string(index + 1)) +
                               std::to_string(count));
    SetItemText(ImageText, fileName);
    const std::size_t done = count == 0 ? 0 : index * BarLength / count;
    SetItemText(BarText, std::string(done, '|'));
}

void RecordProgressDialog::Cancel() {
    canceled_ = true;
    EndDialog(win::IdCancel);
}

}  // namespace archive
