#pragma once
// NewBinDlg (NEWBINDLG, "New Bin"): makes a bin in a box, writes it to
// DWBIN.DAT and shows it below the box. Bin names are not checked here.
// Cancel also shows the box's bins again, so the ones Next made appear.

#include "repodlg/new_repository_dialog.h"

namespace tree {
class BoxNode;
}

namespace repodlg {

class NewBinDlg : public NewRepositoryDlg {
public:
    NewBinDlg(win::Window* parent, tree::BoxNode& box);

protected:
    std::int16_t DefaultColourButton() const override;
    tree::RepositoryNode* ParentNode() const override;
    void Ok() override;
    void Cancel() override;

private:
    tree::BoxNode& box_;
};

}  // namespace repodlg
