#include "platform/win/message_queue.h"

#include <algorithm>

#include "platform/win/backend.h"
#include "platform/win/window.h"
#include "platform/win/window_registry.h"

namespace win {
namespace {

dw_message_filter_proc g_filter = nullptr;
std::uint32_t g_messageTime = 0;

}  // namespace

MessageQueue& MessageQueue::Instance() {
    static MessageQueue queue;
    return queue;
}

bool MessageQueue::Post(const Message& message) {
    if (!FindWindow(message.window) || messages_.size() >= Capacity) return false;
    messages_.push_back(message);
    CurrentBackend().MessagePosted();
    return true;
}

bool MessageQueue::Peek(Message& out, WindowHandle window, bool remove) {
    const auto found = std::find_if(messages_.begin(), messages_.end(), [&](const Message& m) {
        return window == NoWindow || m.window == window;
    });
    if (found == messages_.end()) return false;
    out = *found;
    if (remove) messages_.erase(found);
    return true;
}

void MessageQueue::DiscardFor(WindowHandle window) {
    messages_.erase(std::remove_if(messages_.begin(), messages_.end(),
                                   [&](const Message& m) { return m.window == window; }),
                    messages_.end());
}

bool MessageQueue::DeliverOne() {
    if (messages_.empty()) return false;
    const Message message = messages_.front();
    messages_.pop_front();
    ++g_messageTime;
    if (Window* window = FindWindow(message.window)) {
        detail::HandlerScope scope;
        window->HandleMessage(message);
    }
    return true;
}

std::size_t MessageQueue::DeliverAll(std::size_t limit) {
    std::size_t delivered = 0;
    while (delivered < limit && DeliverOne()) ++delivered;
    return delivered;
}

bool PostMessage(WindowHandle window, MessageNumber number, std::uint16_t wordParam, std::int32_t longParam) {
    return MessageQueue::Instance().Post({window, number, wordParam, longParam});
}

bool PeekMessage(Message& out, WindowHandle window, bool remove) {
    return MessageQueue::Instance().Peek(out, window, remove);
}

bool FilterMessage(int code, const Message& message) {
    if (!g_filter || code < 0) return false;
    dw_message_record record{};
    record.window = message.window;
    record.message = message.number;
    record.word_param = message.wordParam;
    record.long_param = message.longParam;
    record.time = ++g_messageTime;
    return g_filter(static_cast<std::int16_t>(code), 0, &record) != 0;
}

bool FilterKey(int code, WindowHandle window, const KeyInput& key) {
    Message message;
    message.window = window;
    message.number = key.modifiers.alt ? message::SystemKeyDown : message::KeyDown;
    message.wordParam = static_cast<std::uint16_t>(key.key);
    message.longParam =
        KeyLongParam(key.scanCode, key.character, key.modifiers.shift, key.modifiers.control, key.modifiers.alt);
    return FilterMessage(code, message);
}

}  // namespace win

extern "C" {

int dw_post_message(uint16_t window, uint16_t message, uint16_t word_param, int32_t long_param) {
    return win::PostMessage(window, message, word_param, long_param) ? 1 : 0;
}

dw_message_filter_proc dw_set_message_filter(dw_message_filter_proc filter) {
    const dw_message_filter_proc previous = win::g_filter;
    win::g_filter = filter;
    return previous;
}

int dw_remove_message_filter(dw_message_filter_proc filter) {
    if (win::g_filter != filter || filter == nullptr) return 0;
    win::g_filter = nullptr;
    return 1;
}

}  // extern "C"
