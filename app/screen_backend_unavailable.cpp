#include "app/screen_backend.h"

#include <cstdio>
#include <cstdlib>

namespace app {

void InstallScreenBackend() {
    std::fprintf(stderr, "diskwright: this build has no screen backend (Qt 6 Widgets); "
                         "only scripted runs (DW_SCRIPT) are possible\n");
    std::exit(2);
}

bool InstallPdfPrinter() { return false; }

}  // namespace app
