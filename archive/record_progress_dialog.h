#pragma once
// RecordProgressDialog (template RECORDPROGRESSDLG, "Record Images"):
// shown modelessly while the images are read, with the image being read,
// how many of how many, a progress bar, and Cancel, which stops
// the run before the next image.

#include <cstddef>
#include <string>

#include "platform/win/dialog.h"

namespace archive {

class RecordProgressDialog : public win::Dialog {
public:
    explicit RecordProgressDialog(win::Window* parent);

    static constexpr win::ControlId CountText = 101;
    static constexpr win::ControlId ImageText = 102;
    static constexpr win::ControlId Bar = 103;

    void ShowImage(std::size_t index, std::size_t count, const std::string& fileName);
    // True once the user pressed Cancel (the dialog has then ended).
    bool UserCanceled() const { return canceled_; }

protected:
    void Cancel() override;

private:
    bool canceled_ = false;
};

}  // namespace archive
