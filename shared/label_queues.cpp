#include "shared/label_queues.h"

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "shared/main_window.h"
#include "shared/messages.h"
#include "store/start_directory.h"

namespace shared {
namespace {

// The queues' streams buffer a few records at a time.
constexpr std::size_t QueueBufferSize = 512;

bool g_mailLabelsPending = false;

enum class QueueState { Empty, HasLabels, Unavailable };

QueueState Look(store::RecordFile& queue, win::StringId failureMessage) {
    if (queue.IsOpen()) queue.Close();
    if (queue.OpenOrCreate(store::StartDirectoryPath(queue.FileName())) != dos::error::None) {
        win::MessageBeep();
        win::MessageBox(win::NoWindow, win::LoadString(failureMessage), win::LoadString(message::CaptionWarning),
                        win::BoxButtons::Ok, win::BoxIcon::Exclamation);
        return QueueState::Unavailable;
    }
    const QueueState state = queue.State() == store::FileState::HasRecords ? QueueState::HasLabels : QueueState::Empty;
    queue.Close();
    return state;
}

}  // namespace

store::RecordFile& MailLabelQueue() {
    // Never destroyed: the DOS layer may be gone before it at exit.
    static auto* queue = new store::RecordFile(MailLabelQueueName, QueueBufferSize);
    return *queue;
}

store::RecordFile& DiskLabelQueue() {
    static auto* queue = new store::RecordFile(DiskLabelQueueName, QueueBufferSize);
    return *queue;
}

bool MailLabelsPending() { return g_mailLabelsPending; }
void SetMailLabelsPending(bool pending) { g_mailLabelsPending = pending; }

void CheckLabelQueues(MainWindow& mainWindow) {
    // A queue that cannot be opened is treated as holding labels: its
    // commands stay available and report the file when they are used.
    const QueueState mail = Look(MailLabelQueue(), message::CannotOpenMailLabels);
    if (mail == QueueState::Empty) {
        mainWindow.EnableMenuItem(7, win::MenuItemState::Grayed);
        mainWindow.EnableMenuItem(9, win::MenuItemState::Grayed);
        SetMailLabelsPending(false);
    } else {
        SetMailLabelsPending(mail == QueueState::HasLabels);
    }
    const QueueState disk = Look(DiskLabelQueue(), message::CannotOpenDiskLabels);
    if (disk == QueueState::Empty) mainWindow.EnableMenuItem(8, win::MenuItemState::Grayed);
}

}  // namespace shared
