#include "repodlg/repository_dialogs.h"

#include <memory>

#include "repodlg/new_bin_dialog.h"
#include "repodlg/new_box_dialog.h"
#include "repodlg/new_library_dialog.h"
#include "repodlg/repodlg_messages.h"
#include "repodlg/view_bin_dialog.h"
#include "repodlg/view_box_dialog.h"
#include "repodlg/view_library_dialog.h"
#include "shared/main_window.h"
#include "tree/repository_views.h"

namespace repodlg {

int RunNewLibraryDialog(win::Window* parent) {
    if (!LevelFileReady(store::DataFile::Library, message::LibraryFileNotOpen)) return NoDialog;
    NewLibDlg dialog(parent);
    return dialog.Execute();
}

int RunNewBoxDialog(win::Window* parent, tree::LibNode& library) {
    if (!LevelFileReady(store::DataFile::Box, message::BoxFileNotOpen)) return NoDialog;
    NewBoxDlg dialog(parent, library);
    return dialog.Execute();
}

int RunNewBinDialog(win::Window* parent, tree::BoxNode& box) {
    if (!LevelFileReady(store::DataFile::Bin, message::BinFileNotOpen)) return NoDialog;
    NewBinDlg dialog(parent, box);
    return dialog.Execute();
}

win::Dialog* OpenLibraryView(tree::LibNode& library, win::Window* caller) {
    return OpenView(std::make_unique<ViewLibDlg>(library, caller));
}

win::Dialog* OpenBoxView(tree::BoxNode& box, win::Window* caller) {
    return OpenView(std::make_unique<ViewBoxDlg>(box, caller));
}

win::Dialog* OpenBinView(tree::BinNode& bin, win::Window* caller) {
    return OpenView(std::make_unique<ViewBinDlg>(bin, caller));
}

void InstallViewOpeners() {
    tree::InstallRepositoryViewOpeners({
        [](tree::LibNode& library, win::Window* caller) { OpenLibraryView(library, caller); },
        [](tree::BoxNode& box, win::Window* caller) { OpenBoxView(box, caller); },
        [](tree::BinNode& bin, win::Window* caller) { OpenBinView(bin, caller); },
    });
}

}  // namespace repodlg
