#pragma once
// MailerDefineDlg (MAILERDEFINEDLG, "Define Mailer"): sends the selected
// disks of the repository list to one correspondent. OK checks the mailing
// date and the choice of correspondent, records a tickler when its date was
// typed, marks every selected disk that is not already out as mailed to the
// correspondent, and prints or queues a mail label per disk sent.

#include <cstdint>
#include <string>

#include "platform/win/dialog.h"

namespace tree {
class RepositoryList;
}

namespace mail {

namespace mailer_controls {
inline constexpr win::ControlId Correspondents = 131;
inline constexpr win::ControlId MailingDate = 168;
inline constexpr win::ControlId NoLabels = 137;
inline constexpr win::ControlId PrintLabels = 175;
inline constexpr win::ControlId SaveLabels = 176;
inline constexpr win::ControlId TickleDate = 172;
inline constexpr win::ControlId Note = 173;
}  // namespace mailer_controls

class MailerDefineDlg : public win::Dialog {
public:
    MailerDefineDlg(win::Window* parent, tree::RepositoryList& list);

protected:
    void SetupWindow() override;
    void Ok() override;

private:
    enum class LabelAction { None, Print, Save };
    LabelAction ChosenLabelAction();

    tree::RepositoryList& list_;
    std::string mailingDate_;
};

}  // namespace mail
