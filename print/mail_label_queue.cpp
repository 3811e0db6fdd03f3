#include "print/mail_label_queue.h"

#include "platform/dos/dos.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "print/mail_label_messages.h"
#include "shared/label_queues.h"
#include "shared/main_window.h"
#include "store/record_reading.h"
#include "store/record_writing.h"
#include "store/start_directory.h"

namespace print {
namespace {

void Show(const win::Window* owner, win::StringId text, win::StringId caption) {
    win::MessageBeep();
    win::MessageBox(owner, win::LoadString(text), win::LoadString(caption), win::BoxButtons::Ok,
                    win::BoxIcon::Exclamation);
}

}  // namespace

void MailLabelQueue::AddOwned(store::CorRecord record) {
    owned_.push_back(std::move(record));
    entries_.push_back(&owned_.back());
}

store::CorRecord MailLabelQueue::TakeLast() {
    store::CorRecord last = *entries_.back();
    entries_.pop_back();
    return last;
}

store::FileState OpenMailLabelQueue() {
    store::RecordFile& file = shared::MailLabelQueue();
    if (file.IsOpen()) return file.State();
    if (file.OpenOrCreate(store::StartDirectoryPath(file.FileName())) != dos::error::None)
        Show(nullptr, mail_label_message::CannotOpenQueue, mail_label_message::CaptionWarning);
    return file.State();
}

bool AppendMailLabels(const MailLabelQueue& queue) {
    store::RecordFile& file = shared::MailLabelQueue();
    if (OpenMailLabelQueue() == store::FileState::Closed) return false;
    bool written = true;
    for (const store::CorRecord* correspondent : queue.Entries())
        if (store::AppendRecord(file, *correspondent) != store::StreamError::None) written = false;
    file.Close();
    if (!written)
        Show(shared::TheMainWindow(), mail_label_message::CannotWriteQueue, mail_label_message::CaptionError);
    return written;
}

LoadResult LoadMailLabels(MailLabelQueue& queue) {
    store::RecordFile& file = shared::MailLabelQueue();
    store::RecordStream& stream = file.Stream();
    stream.ClearError();
    const std::uint32_t length = stream.Length();
    std::uint32_t position = 0;
    LoadResult result = LoadResult::Loaded;
    while (position < length) {
        if (length - position < store::CorRecord::Length) {
            result = LoadResult::Damaged;
            break;
        }
        stream.Seek(position);
        store::CorRecord record;
        if (store::ReadRecord(stream, record) != store::ReadResult::Record) {
            result = LoadResult::Damaged;
            break;
        }
        queue.AddOwned(std::move(record));
        position += store::CorRecord::Length;
    }
    file.Close();
    return result;
}

void MailLabelsQueued() {
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) {
        mainWindow->EnableMenuItem(mail_label_message::PrintMailLabelsCommand, win::MenuItemState::Enabled);
        mainWindow->EnableMenuItem(mail_label_message::ClearLabelsCommand, win::MenuItemState::Enabled);
    }
    shared::SetMailLabelsPending(true);
}

void ClearMailLabels() {
    store::RecordFile& file = shared::MailLabelQueue();
    if (file.IsOpen()) file.Close();
    shared::MainWindow* mainWindow = shared::TheMainWindow();
    // A queue that is not there has nothing left to erase.
    const dos::DosError error = dos::Delete(store::StartDirectoryPath(file.FileName()));
    if (error != dos::error::None && error != dos::error::FileNotFound) {
        Show(mainWindow, mail_label_message::CannotEraseQueue, mail_label_message::CaptionError);
    } else if (mainWindow) {
        mainWindow->EnableMenuItem(mail_label_message::PrintMailLabelsCommand, win::MenuItemState::Grayed);
        mainWindow->EnableMenuItem(mail_label_message::ClearLabelsCommand, win::MenuItemState::Grayed);
    }
    shared::SetMailLabelsPending(false);
}

}  // namespace print
