#pragma once
// SrchForMailedDlg (template SRCHFORMAILEDDLG, mode 6): the disks that are
// out by mail. The whole search runs while the dialog is set up: every disk
// record of DWVOL.DAT whose status is mailed gives a line with its name.
// With none, message 881 ends the dialog before it is used.
//
// View (1948) reveals and opens each selected disk as the repository
// search does and keeps the dialog open; Print (615), offered when a disk
// was found, prints the list (kind 6); Export (616), offered with it, writes
// the disks listed with their files (export_dialog.h); Ok (1) ends it. Help
// context 49.

#include "search/repository_search_dialog.h"

namespace search {

class SrchForMailedDlg : public RepositorySearchDlg {
public:
    SrchForMailedDlg();

protected:
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    // The lines show nodes kept in records_ (result_records.h).
    tree::RepositoryNode* LineNode(int index) override { return ResultRecords::LineNode(Found(), index); }
};

}  // namespace search
