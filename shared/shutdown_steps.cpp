#include "shared/shutdown_steps.h"

#include <array>
#include <utility>
#include <vector>

namespace shared {
namespace {

constexpr std::size_t StepCount = static_cast<std::size_t>(ShutdownStep::DisposeRepositoryList) + 1;

std::array<std::vector<std::function<void()>>, StepCount>& Registered() {
    static std::array<std::vector<std::function<void()>>, StepCount> steps;
    return steps;
}

}  // namespace

void AtShutdown(ShutdownStep step, std::function<void()> work) {
    Registered()[static_cast<std::size_t>(step)].push_back(std::move(work));
}

void RunShutdownStep(ShutdownStep step) {
    // Taken out first: work that registers again, or a second Shutdown from
    // inside a step, must not run the same work twice.
    auto work = std::move(Registered()[static_cast<std::size_t>(step)]);
    Registered()[static_cast<std::size_t>(step)].clear();
    for (auto& item : work)
        if (item) item();
}

}  // namespace shared
