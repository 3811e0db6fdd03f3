#pragma once
// A progress bar (CONTROL of class ProgressBar): how much of a long work is
// done, as `done` of `total` steps. The program sets it; the user cannot.

#include <cstdint>

#include "platform/win/control.h"

namespace win {

class ProgressBar : public Control {
public:
    using Control::Control;

    // Shows `done` of `total` steps (more than total shows it full; a total
    // of 0 an empty bar).
    void SetProgress(std::uint32_t done, std::uint32_t total);
    std::uint32_t Done() const { return done_; }
    std::uint32_t Total() const { return total_; }

private:
    std::uint32_t done_ = 0;
    std::uint32_t total_ = 0;
};

}  // namespace win
