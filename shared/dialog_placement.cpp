#include "shared/dialog_placement.h"

#include "shared/main_window.h"

namespace shared {

win::Rect PlacedRect(const win::Rect& dialog, const win::Rect& mainWindow) {
    const int right = mainWindow.right - PlacementInset;
    return {right - dialog.Width(), dialog.top, right, dialog.bottom};
}

void DialogPlacement(win::Window& dialog) {
    const shared::MainWindow* mainWindow = shared::TheMainWindow();
    if (!mainWindow) return;
    dialog.MoveWindow(PlacedRect(dialog.WindowRect(), mainWindow->WindowRect()));
}

}  // namespace shared
