#pragma once
// How the store tells the user about a failure: a message box made of
// string-table numbers, shown by whoever the program installs (the windowing
// layer's message box in the program, a recorder in tests). The store itself
// knows no window.

#include <string>
#include <vector>

namespace store {

enum class MessageIcon { None, Stop, Exclamation, Question, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

struct StoreMessage {
    int textId = 0;            // string-table number of the text
    std::string appendedText;  // put right after the loaded text (" Games." after 96)
    std::vector<std::string> fills;  // put in place of the text's '#' marks, in order
    int captionId = 0;         // string-table number of the caption
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    bool beep = true;          // a default beep comes right before the box

    friend bool operator==(const StoreMessage&, const StoreMessage&) = default;
};

class Reporter {
public:
    virtual ~Reporter() = default;
    // Shows the box, owned by no window, and returns the button pressed.
    virtual MessageAnswer ShowMessage(const StoreMessage& message) = 0;
    // Ends the program through its orderly shutdown, after a required data
    // file could be neither opened nor created. The program's reporter does
    // not return; when a test's does, the file simply stays closed.
    virtual void Terminate() = 0;
};

// Installs the reporter the store uses from now on (nullptr: a silent one
// that answers OK and never terminates). The store does not own it.
void SetReporter(Reporter* reporter);
Reporter& CurrentReporter();

}  // namespace store
