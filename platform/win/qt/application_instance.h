#pragma once
// The toolkit's one application object. The screen backend, the help viewer
// and the printer backend all use it; whoever comes first makes it.

class QApplication;

namespace win::qt {

// The application object, made on first use with a fixed argument vector
// (the program's name only). It lives until the process ends.
QApplication& EnsureApplication();

}  // namespace win::qt
