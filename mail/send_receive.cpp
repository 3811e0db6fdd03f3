#include "mail/send_receive.h"

#include "disk/disk_node.h"
#include "mail/mail_message_box.h"
#include "mail/mail_messages.h"
#include "mail/mailer_define_dialog.h"
#include "store/data_files.h"
#include "tree/list_entry.h"
#include "tree/repository_list.h"

namespace mail {
namespace {

std::vector<disk::DiskNode*> SelectedDisks(const tree::RepositoryList& list) {
    std::vector<disk::DiskNode*> disks;
    for (tree::ListEntry* entry : list.Entries())
        if (entry->selected && entry->level == store::Level::Disk && entry->node)
            disks.push_back(static_cast<disk::DiskNode*>(entry->node));
    return disks;
}

}  // namespace

void RunSendCommand(win::Window* mainWindow, tree::RepositoryList& list) {
    if (!list.FirstSelected()) {
        ShowMailMessage(mainWindow, message::NoRepositoriesSelected, message::CaptionError, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
        list.ClearSelection();
        return;
    }
    if (SelectedDisks(list).empty()) {
        ShowMailMessage(mainWindow, message::SelectDisksToMail, message::CaptionError, win::BoxButtons::Ok,
                        win::BoxIcon::Stop);
        list.ClearSelection();
        return;
    }
    store::OpenDataFile(store::DataFile::Tickler);
    const store::FileState correspondents = store::OpenDataFile(store::DataFile::Correspondent);
    if (correspondents == store::FileState::Empty) {
        ShowMailMessage(mainWindow, message::CorrespondentsEmpty, message::CaptionNotification, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
    } else if (correspondents == store::FileState::HasRecords) {
        MailerDefineDlg dialog(mainWindow, list);
        dialog.Execute();
    }
    if (store::StateOf(store::DataFile::Tickler) != store::FileState::Closed) {
        store::GetDataFile(store::DataFile::Tickler).Stream().ClearError();
        store::CloseDataFile(store::DataFile::Tickler);
    }
    list.ClearSelection();
}

void RunReceiveCommand(win::Window* mainWindow, tree::RepositoryList& list) {
    store::OpenDataFile(store::DataFile::Correspondent);
    store::OpenDataFile(store::DataFile::Tickler);
    const std::vector<disk::DiskNode*> disks = SelectedDisks(list);
    for (disk::DiskNode* disk : disks) disk->Receive();
    if (disks.empty())
        ShowMailMessage(mainWindow, message::SelectADisk, message::CaptionError, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
    store::CloseDataFile(store::DataFile::Correspondent);
    store::CloseDataFile(store::DataFile::Tickler);
    list.ClearSelection();
    if (mainWindow) mainWindow->Invalidate(true);
}

}  // namespace mail
