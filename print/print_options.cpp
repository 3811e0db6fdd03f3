#include "print/print_options.h"

#include "print/print_option_dialog.h"

namespace print {

void OpenPrintOptions(win::Dialog& opener, ListKind kind, const ListingSource& source) {
    PrintOptionDlg dialog(opener, kind, source);
    dialog.Execute();
}

}  // namespace print
