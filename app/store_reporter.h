#pragma once
// The store's messages shown as the windowing layer's message boxes (with
// their beep, owned by no window), and the store's fatal failures ending the
// program through Shutdown.

#include "store/reporter.h"

namespace app {

class StoreReporter final : public store::Reporter {
public:
    store::MessageAnswer ShowMessage(const store::StoreMessage& message) override;
    [[noreturn]] void Terminate() override;
};

// Installs the program's reporter into the store (once, for the process).
void InstallStoreReporter();

}  // namespace app
