#pragma once
// "DW Process Failure!" (SDFAILUREDLG): tells the user that a single-drive
// move or copy failed or was cancelled, that its files wait in DWSDWORK below
// the start directory, and offers to erase that directory now.
//
// The caller gives a 16-bit result word holding a value other than 1 and 102
// (it uses -10) and runs the dialog modally. OK writes 1 into it, ERASE 102;
// Escape closes the dialog and leaves the word as it was. The caller erases
// the work directory when the word says 102.

#include <cstdint>

#include "platform/win/dialog.h"

namespace options {

inline constexpr std::int16_t FailureKeepFiles = 1;
inline constexpr std::int16_t FailureEraseFiles = 102;
inline constexpr win::ControlId EraseButton = 102;

class SDFailureDlg : public win::Dialog {
public:
    SDFailureDlg(std::int16_t& result, win::Window* parent);

protected:
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;

private:
    std::int16_t& result_;
};

}  // namespace options
