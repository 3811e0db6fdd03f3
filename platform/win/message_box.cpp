#include "platform/win/message_box.h"

#include "platform/win/backend.h"
#include "platform/win/window.h"

namespace win {

ButtonChoice MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, BoxButtons buttons,
                        BoxIcon icon) {
    MessageBoxRequest request;
    request.owner = FindWindow(owner) ? owner : NoWindow;
    request.text = std::string(text);
    request.caption = std::string(caption);
    request.buttons = buttons;
    request.icon = icon;
    return CurrentBackend().RunMessageBox(request);
}

ButtonChoice MessageBox(const Window* owner, std::string_view text, std::string_view caption, BoxButtons buttons,
                        BoxIcon icon) {
    return MessageBox(owner ? owner->Handle() : NoWindow, text, caption, buttons, icon);
}

void MessageBeep(BeepKind kind) { CurrentBackend().Beep(kind); }

bool ButtonsOffer(BoxButtons buttons, ButtonChoice choice) {
    switch (buttons) {
    case BoxButtons::Ok: return choice == ButtonChoice::Ok;
    case BoxButtons::OkCancel: return choice == ButtonChoice::Ok || choice == ButtonChoice::Cancel;
    case BoxButtons::YesNo: return choice == ButtonChoice::Yes || choice == ButtonChoice::No;
    case BoxButtons::RetryCancel: return choice == ButtonChoice::Retry || choice == ButtonChoice::Cancel;
    case BoxButtons::YesNoCancel:
        return choice == ButtonChoice::Yes || choice == ButtonChoice::No || choice == ButtonChoice::Cancel;
    case BoxButtons::AbortRetryIgnore:
        return choice == ButtonChoice::Abort || choice == ButtonChoice::Retry || choice == ButtonChoice::Ignore;
    }
    return false;
}

std::string_view ButtonsWord(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::Ok: return "ok";
    case BoxButtons::OkCancel: return "okcancel";
    case BoxButtons::YesNo: return "yesno";
    case BoxButtons::RetryCancel: return "retrycancel";
    case BoxButtons::YesNoCancel: return "yesnocancel";
    case BoxButtons::AbortRetryIgnore: return "abortretryignore";
    }
    return "ok";
}

std::string_view IconWord(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::None: return "none";
    case BoxIcon::Stop: return "stop";
    case BoxIcon::Exclamation: return "exclamation";
    case BoxIcon::Question: return "question";
    case BoxIcon::Information: return "information";
    }
    return "none";
}

std::string_view ChoiceWord(ButtonChoice choice) {
    switch (choice) {
    case ButtonChoice::Ok: return "OK";
    case ButtonChoice::Cancel: return "CANCEL";
    case ButtonChoice::Abort: return "ABORT";
    case ButtonChoice::Retry: return "RETRY";
    case ButtonChoice::Ignore: return "IGNORE";
    case ButtonChoice::Yes: return "YES";
    case ButtonChoice::No: return "NO";
    }
    return "OK";
}

}  // namespace win
