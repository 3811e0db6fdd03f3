#include "app/backup_or_restore.h"

#include "app/main_window.h"
#include "app/shutdown.h"
#include "options/stop_n_go.h"
#include "platform/lz/lz.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "shared/messages.h"
#include "store/catalogue_copy.h"

namespace app {
namespace {

namespace text {
using shared::message::CaptionError;
using shared::message::CaptionNotification;
constexpr win::StringId NoMemory = 837;
constexpr win::StringId DataFilesMissing = 838;
constexpr win::StringId NoDiskSpace = 839;
constexpr win::StringId CannotComplete = 840;
constexpr win::StringId BackedUp = 841;
constexpr win::StringId Restored = 842;
constexpr win::StringId BackingUp = 886;
constexpr win::StringId Restoring = 889;
constexpr win::StringId NoBackupFiles = 926;
constexpr win::StringId CannotOpenFile = 927;
}  // namespace text

void Box(const std::string& message, const std::string& caption, win::BoxIcon icon, bool beep = true) {
    if (beep) win::MessageBeep();
    win::MessageBox(shared::TheMainWindow(), message, caption, win::BoxButtons::Ok, icon);
}

win::StringId MessageOfCode(int code) {
    switch (code) {
    case lz::error::GlobalAlloc: return text::NoMemory;
    case lz::error::Write: return text::NoDiskSpace;
    case lz::error::BadInHandle:
    case lz::error::BadOutHandle: return text::DataFilesMissing;
    default: return text::CannotComplete;
    }
}

void ReportFailure(const store::CopyOutcome& outcome) {
    if (outcome.failure == store::CopyOutcome::Failure::CannotOpenSource)
        Box(outcome.path, win::LoadString(text::CannotOpenFile), win::BoxIcon::Stop);
    else
        Box(win::LoadString(MessageOfCode(outcome.lzCode)), win::LoadString(text::CaptionError), win::BoxIcon::Stop);
}

}  // namespace

void BackupOrRestore(bool backup, bool announce) {
    const store::CopyDirection direction = backup ? store::CopyDirection::Backup : store::CopyDirection::Restore;
    if (!store::CopySourcesExist(direction)) {
        Box(win::LoadString(backup ? text::DataFilesMissing : text::NoBackupFiles), win::LoadString(text::CaptionError),
            win::BoxIcon::Stop);
        return;
    }
    const win::WindowHandle wait = options::OpenWaitBox(backup ? text::BackingUp : text::Restoring);
    store::CatalogueCopy copy(direction);
    if (!copy.Start()) {
        Box(win::LoadString(text::NoMemory), win::LoadString(text::CaptionError), win::BoxIcon::Exclamation);
        options::CloseWaitBox(wait);
        return;
    }
    const store::CopyOutcome outcome = copy.CopyAll();
    if (!outcome.Succeeded()) {
        ReportFailure(outcome);
    } else if (!backup) {
        Box(win::LoadString(text::Restored), win::LoadString(text::CaptionNotification), win::BoxIcon::Information,
            false);
        Shutdown();
    } else if (announce) {
        Box(win::LoadString(text::BackedUp), win::LoadString(text::CaptionNotification), win::BoxIcon::Information,
            false);
    }
    copy.Finish();
    options::CloseWaitBox(wait);
}

}  // namespace app
