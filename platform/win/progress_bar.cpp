#include "platform/win/progress_bar.h"

#include <algorithm>

namespace win {

void ProgressBar::SetProgress(std::uint32_t done, std::uint32_t total) {
    done = std::min(done, total);
    if (done == done_ && total == total_) return;
    done_ = done;
    total_ = total;
    Changed(ControlChange::Progress);
}

}  // namespace win
