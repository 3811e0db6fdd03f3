#pragma once
// A message-filter hook for the screen tests: records the code and key of
// every message it is shown and, when asked, takes F1.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/win/message_hook.h"

namespace win::qt::testing {

struct HookLog {
    std::vector<std::pair<int, std::uint16_t>> seen;  // code, key
    bool takeF1 = false;

    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const auto& [code, key] : seen) codes.push_back(code);
        return codes;
    }
};

inline HookLog* g_hookLog = nullptr;

inline std::int32_t RecordingHook(std::int16_t code, std::uint16_t, dw_message_record* message) {
    if (!g_hookLog) return 0;
    g_hookLog->seen.emplace_back(code, message->word_param);
    return g_hookLog->takeF1 && message->word_param == DW_KEY_F1 ? 1 : 0;
}

// Installs the recording hook for its lifetime, then gives the previous one back.
class HookInstalled {
public:
    explicit HookInstalled(HookLog& log) {
        g_hookLog = &log;
        previous_ = dw_set_message_filter(RecordingHook);
    }
    ~HookInstalled() {
        dw_set_message_filter(previous_);
        g_hookLog = nullptr;
    }
    HookInstalled(const HookInstalled&) = delete;
    HookInstalled& operator=(const HookInstalled&) = delete;

private:
    dw_message_filter_proc previous_;
};

}  // namespace win::qt::testing
