#include "repodlg/dialog_placement.h"

#include "app/main_window.h"

namespace repodlg {

win::Rect PlacedRect(const win::Rect& dialog, const win::Rect& mainWindow) {
    const int right = mainWindow.right - PlacementInset;
    return {right - dialog.Width(), dialog.top, right, dialog.bottom};
}

void DialogPlacement(win::Window& dialog) {
    const app::MainWindow* mainWindow = app::TheMainWindow();
    if (!mainWindow) return;
    dialog.MoveWindow(PlacedRect(dialog.WindowRect(), mainWindow->WindowRect()));
}

}  // namespace repodlg
