#include "disk/walk_progress.h"

namespace disk {
namespace {

WalkProgress*& ProgressSlot() {
    static WalkProgress* progress = nullptr;
    return progress;
}

}  // namespace

void SetWalkProgress(WalkProgress* progress) { ProgressSlot() = progress; }

WalkProgress* CurrentWalkProgress() { return ProgressSlot(); }

}  // namespace disk
