#pragma once
// NewLibDlg (NEWLIBDLG, "New Library"): makes a library, writes it to
// DWLIB.DAT and lays the libraries out again with it in name order. A name
// that another library has, in any letter case, is refused (message 20).

#include "repodlg/new_repository_dialog.h"

namespace repodlg {

class NewLibDlg : public NewRepositoryDlg {
public:
    explicit NewLibDlg(win::Window* parent);

protected:
    std::int16_t DefaultColourButton() const override;
    void Ok() override;
};

}  // namespace repodlg
