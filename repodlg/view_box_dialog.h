#pragma once
// ViewBoxDlg (VIEWBOXDLG, "View Box"): a box with its library's name and its
// bins.

#include "repodlg/view_repository_dialog.h"

namespace tree {
class BoxNode;
}

namespace repodlg {

class ViewBoxDlg : public ViewRepositoryDlg {
public:
    ViewBoxDlg(tree::BoxNode& box, win::Window* caller);

protected:
    void SetupWindow() override;
    // Every bin of DWBIN.DAT whose box identifier is the box's.
    void LoadLines() override;
    win::StringId DeletionKind() const override;

private:
    tree::BoxNode& box_;
};

}  // namespace repodlg
