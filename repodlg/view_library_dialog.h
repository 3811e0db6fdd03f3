#pragma once
// ViewLibDlg (VIEWLIBDLG, "View Library"): a library with its boxes.

#include "repodlg/view_repository_dialog.h"

namespace tree {
class LibNode;
}

namespace repodlg {

class ViewLibDlg : public ViewRepositoryDlg {
public:
    ViewLibDlg(tree::LibNode& library, win::Window* caller);

protected:
    // Every box of DWBOX.DAT whose library identifier is the library's.
    void LoadLines() override;
    win::StringId DeletionKind() const override;
    // A library view's caller lists no libraries: nothing to refresh.
    void RefreshCaller(win::Window& caller) override;
};

}  // namespace repodlg
