#pragma once
// The message queue of the program's one thread: messages posted with
// PostMessage (and key messages) wait here until a message loop delivers them
// to their window. Every loop delivers them: the main loop, a modal dialog's
// loop and a message box's loop.

#include <cstddef>
#include <deque>

#include "platform/win/keys.h"
#include "platform/win/message.h"

namespace win {

class MessageQueue {
public:
    static MessageQueue& Instance();

    // A queue holds at most this many messages; a post beyond it fails.
    static constexpr std::size_t Capacity = 256;

    // Appends a message for an existing window; false otherwise.
    bool Post(const Message& message);
    // The first message for the window (NoWindow: for any window), taken out
    // of the queue when remove is set. False when none waits.
    bool Peek(Message& out, WindowHandle window, bool remove);
    bool IsEmpty() const { return messages_.empty(); }
    std::size_t Size() const { return messages_.size(); }
    // Takes out every message of a window (when it is destroyed).
    void DiscardFor(WindowHandle window);
    void Clear() { messages_.clear(); }

    // Delivers the first message to its window. False when the queue is empty.
    bool DeliverOne();
    // Delivers messages until the queue is empty, those posted meanwhile
    // included, at most `limit` of them (a window that keeps posting to
    // itself cannot hang a loop). Returns how many were delivered.
    std::size_t DeliverAll(std::size_t limit = 10000);

private:
    std::deque<Message> messages_;
};

// The era's calls.
bool PostMessage(WindowHandle window, MessageNumber number, std::uint16_t wordParam,
                 std::int32_t longParam);
bool PeekMessage(Message& out, WindowHandle window, bool remove);

// Runs the installed message-filter hook (message_hook.h) for a message of a
// dialog (DW_FILTER_DIALOG), message box or menu. True when the hook took it.
bool FilterMessage(int code, const Message& message);
// Builds the key-down message of a key press for a window and filters it.
bool FilterKey(int code, WindowHandle window, const KeyInput& key);

}  // namespace win
