#pragma once
// TicklerDlg (TICKLERDLG, "Define Tickler"): one due tickler at start-up,
// with the disk and where it is kept, the correspondent it went to, the two
// dates and the note. Ok keeps the tickler (a changed note is rewritten);
// Delete drops it at once. Either way the record is rewritten in place and
// the disk stays mailed.

#include "platform/win/dialog.h"
#include "store/tickler_record.h"

namespace mail {

namespace tickler_controls {
inline constexpr win::ControlId Library = 102;
inline constexpr win::ControlId Box = 103;
inline constexpr win::ControlId Bin = 104;
inline constexpr win::ControlId Disk = 105;
inline constexpr win::ControlId Correspondent = 106;
inline constexpr win::ControlId Phone = 107;
inline constexpr win::ControlId MailedOn = 168;
inline constexpr win::ControlId TickleDate = 172;
inline constexpr win::ControlId Note = 173;
inline constexpr win::ControlId DeleteButton = 999;
}  // namespace tickler_controls

class TicklerDlg : public win::Dialog {
public:
    TicklerDlg(win::Window* parent, store::TicklerRecord& tickler);

protected:
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;

private:
    void ShowDisk();
    void ShowCorrespondent();

    store::TicklerRecord& tickler_;
};

}  // namespace mail
