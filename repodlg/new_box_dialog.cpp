#include "repodlg/new_box_dialog.h"

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "repodlg/child_insertion.h"
#include "repodlg/repodlg_messages.h"
#include "shared/main_window.h"
#include "store/record_places.h"
#include "store/settings.h"
#include "tree/box_node.h"
#include "tree/lib_node.h"
#include "tree/repository_list.h"

namespace repodlg {

NewBoxDlg::NewBoxDlg(win::Window* parent, tree::LibNode& library)
    : NewRepositoryDlg(parent, "NEWBOXDLG"), library_(library) {}

std::int16_t NewBoxDlg::DefaultColourButton() const { return store::WorkingSettings().boxColour; }

tree::RepositoryNode* NewBoxDlg::ParentNode() const { return &library_; }

void NewBoxDlg::Ok() {
    const std::optional<NewRepositoryFields> fields = TakeFields(message::ProvideBoxName);
    if (!fields) return;

    std::unique_ptr<tree::BoxNode> box;
    if (LevelFileWritable(store::DataFile::Box, message::CannotWriteBox))
        box = tree::BoxNode::Init(fields->name, fields->comment, fields->colour);
    if (!box) {
        ReportNotMade(win::StringId(store::OutOfIdentifiersMessage(store::Level::Box).value_or(message::NoMemoryForBox)));
        return;
    }
    box->SetOwnerId(store::Level::Library, library_.Identifier());
    box->SetParent(&library_);
    box->WriteBack();
    InsertNewChild(library_, std::move(box));
    Created();
}

}  // namespace repodlg
