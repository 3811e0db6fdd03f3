#include "options/sd_failure_dialog.h"

namespace options {

SDFailureDlg::SDFailureDlg(std::int16_t& result, win::Window* parent)
    : Dialog(parent, "SDFAILUREDLG"), result_(result) {}

void SDFailureDlg::Command(win::CommandId id, win::Notification notification) {
    if (id == EraseButton) {
        result_ = FailureEraseFiles;
        EndDialog(EraseButton);
        return;
    }
    Dialog::Command(id, notification);
}

void SDFailureDlg::Ok() {
    result_ = FailureKeepFiles;
    EndDialog(win::IdOk);
}

}  // namespace options
