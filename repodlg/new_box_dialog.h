#pragma once
// NewBoxDlg (NEWBOXDLG, "New Box"): makes a box in a library, writes it to
// DWBOX.DAT and shows it below the library. Box names are not checked here:
// a repeated one is written, and the library's children take it or not by
// their rule on equal names.

#include "repodlg/new_repository_dialog.h"

namespace tree {
class LibNode;
}

namespace repodlg {

class NewBoxDlg : public NewRepositoryDlg {
public:
    NewBoxDlg(win::Window* parent, tree::LibNode& library);

protected:
    std::int16_t DefaultColourButton() const override;
    tree::RepositoryNode* ParentNode() const override;
    void Ok() override;

private:
    tree::LibNode& library_;
};

}  // namespace repodlg
