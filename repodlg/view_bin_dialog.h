#pragma once
// ViewBinDlg (VIEWBINDLG, "View Bin"): a bin with its box's and library's
// names and its disks. A disk opens its View Disk dialog, which knows it was
// opened from here.

#include "repodlg/view_repository_dialog.h"

namespace tree {
class BinNode;
}

namespace repodlg {

class ViewBinDlg : public ViewRepositoryDlg {
public:
    ViewBinDlg(tree::BinNode& bin, win::Window* caller);

protected:
    // The library is looked up in DWLIB.DAT; a missing one is reported
    // (104 "Library Not Found") and shown by that text.
    void SetupWindow() override;
    // Every disk of DWVOL.DAT whose bin identifier is the bin's.
    void LoadLines() override;
    win::StringId DeletionKind() const override;
    void OpenChild(tree::RepositoryNode& child) override;

private:
    tree::BinNode& bin_;
};

}  // namespace repodlg
