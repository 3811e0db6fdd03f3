#pragma once
// The main window's command dispatch: every menu item and accelerator of
// DWMAIN and DWACCEL arrives here, telling where it came from, because the
// two paths do not run the same operation for every command.

#include "platform/win/control.h"

namespace app {

class MainWindow;

// Where a command came from: win::Notification::FromMenu or
// win::Notification::FromAccelerator (the windowing layer's own values).
using CommandSource = win::Notification;

// Runs the operation of a command. Returns true when the command was
// handled on that path, false when the path does not handle it.
bool DispatchCommand(MainWindow& mainWindow, int command, CommandSource source);

}  // namespace app
