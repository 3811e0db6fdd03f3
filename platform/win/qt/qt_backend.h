#pragma once
// The screen backend: the program's windows, dialogs and message boxes as
// real Qt Widgets windows. This header is free of Qt, so the program's entry
// can pick the backend without including the toolkit:
//
//   if (win::script::Requested()) win::script::InstallFromEnvironment();
//   else win::qt::Install();

namespace win::qt {

// Makes the toolkit's application object (when none exists yet) and
// installs the screen backend as the windowing layer's backend. The program
// reads no command-line arguments, so the toolkit sees none either; the
// usual environment (QT_QPA_PLATFORM, QT_SCALE_FACTOR ...) still applies.
// Calling it again does nothing.
void Install();

}  // namespace win::qt
