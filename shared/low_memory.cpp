#include "shared/low_memory.h"

#include <cstdlib>
#include <new>

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "shared/main_window.h"
#include "shared/messages.h"

namespace shared {
namespace {

// Called by operator new when an allocation fails: give the reserve back and
// let new try again; with no reserve left the allocation fails as usual.
void ReleaseReserveOnFailure() {
    if (!MemoryReserve::Instance().Release()) throw std::bad_alloc();
}

}  // namespace

MemoryReserve& MemoryReserve::Instance() {
    static MemoryReserve reserve;
    return reserve;
}

void MemoryReserve::SetAllocator(Allocate allocate) { allocate_ = std::move(allocate); }

bool MemoryReserve::Hold() {
    std::set_new_handler(ReleaseReserveOnFailure);
    if (block_ != nullptr) return true;
    // malloc, not new: taking the reserve must never run the new-handler.
    block_ = allocate_ ? allocate_(MemoryReserveSize) : std::malloc(MemoryReserveSize);
    return block_ != nullptr;
}

bool MemoryReserve::Release() {
    if (block_ == nullptr) return false;
    std::free(block_);
    block_ = nullptr;
    return true;
}

bool MemoryReserve::IsMemoryLow() { return !Hold(); }

bool ConfirmLowMemory() {
    if (!MemoryReserve::Instance().IsMemoryLow()) return true;
    const win::ButtonChoice answer =
        win::MessageBox(TheMainWindow(), win::LoadString(message::LowMemoryQuestion),
                        win::LoadString(message::CaptionWarning), win::BoxButtons::YesNo, win::BoxIcon::Exclamation);
    return answer != win::ButtonChoice::No;
}

}  // namespace shared
