#include "store/reporter.h"

namespace store {

namespace {

class SilentReporter final : public Reporter {
public:
    MessageAnswer ShowMessage(const StoreMessage&) override { return MessageAnswer::Ok; }
    void Terminate() override {}
};

SilentReporter silentReporter;
Reporter* currentReporter = &silentReporter;

}  // namespace

void SetReporter(Reporter* reporter) { currentReporter = reporter ? reporter : &silentReporter; }

Reporter& CurrentReporter() { return *currentReporter; }

}  // namespace store
