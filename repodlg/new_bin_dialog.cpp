#include "repodlg/new_bin_dialog.h"

#include "repodlg/child_insertion.h"
#include "repodlg/repodlg_messages.h"
#include "store/record_places.h"
#include "store/settings.h"
#include "tree/bin_node.h"
#include "tree/box_node.h"
#include "tree/list_entry.h"
#include "tree/repository_list.h"

namespace repodlg {

NewBinDlg::NewBinDlg(win::Window* parent, tree::BoxNode& box) : NewRepositoryDlg(parent, "NEWBINDLG"), box_(box) {}

std::int16_t NewBinDlg::DefaultColourButton() const { return store::WorkingSettings().binColour; }

tree::RepositoryNode* NewBinDlg::ParentNode() const { return &box_; }

void NewBinDlg::Ok() {
    const std::optional<NewRepositoryFields> fields = TakeFields(message::ProvideBinName);
    if (!fields) return;

    std::unique_ptr<tree::BinNode> bin;
    if (LevelFileWritable(store::DataFile::Bin, message::CannotWriteBin))
        bin = tree::BinNode::Init(fields->name, fields->comment, fields->colour);
    if (!bin) {
        ReportNotMade(win::StringId(store::OutOfIdentifiersMessage(store::Level::Bin).value_or(message::NoMemoryForBin)));
        return;
    }
    bin->SetOwnerId(store::Level::Library, box_.LibraryId());
    bin->SetOwnerId(store::Level::Box, box_.Identifier());
    bin->SetParent(&box_);
    bin->WriteBack();
    InsertNewChild(box_, std::move(bin));
    Created();
}

void NewBinDlg::Cancel() {
    // Every bin shown has its entry here, so all their rows go.
    if (box_.Entry() && box_.Entry()->expanded) box_.Collapse(false);
    box_.Expand(true, true);
    NewRepositoryDlg::Cancel();
}

}  // namespace repodlg
