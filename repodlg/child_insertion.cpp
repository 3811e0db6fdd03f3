#include "repodlg/child_insertion.h"

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "repodlg/repodlg_messages.h"
#include "shared/main_window.h"
#include "tree/children_list.h"
#include "tree/list_entry.h"
#include "tree/repository_node.h"

namespace repodlg {

bool LevelFileWritable(store::DataFile file, win::StringId cannotWriteMessage) {
    if (store::GetDataFile(file).Stream().Good()) return true;
    win::MessageBeep();
    win::MessageBox(shared::TheMainWindow(), win::LoadString(cannotWriteMessage), win::LoadString(message::CaptionError),
                    win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    return false;
}

void InsertNewChild(tree::RepositoryNode& parent, std::unique_ptr<tree::RepositoryNode> child) {
    if (!parent.Children() && !parent.CreateChildList()) return;
    const bool taken = parent.Children()->Insert(std::move(child)) != nullptr;
    // Every child but a new one has an entry; when the list refused the new
    // one, every child has.
    if (parent.Entry() && parent.Entry()->expanded) parent.Collapse(taken);
}

void ShowNewChildren(tree::RepositoryNode& parent) {
    parent.Expand(true, true);
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->Invalidate(true);
}

}  // namespace repodlg
