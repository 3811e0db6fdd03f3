#include "app/store_reporter.h"

#include "app/shutdown.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "shared/filled_text.h"

namespace app {
namespace {

win::BoxIcon IconOf(store::MessageIcon icon) {
    switch (icon) {
    case store::MessageIcon::None: return win::BoxIcon::None;
    case store::MessageIcon::Stop: return win::BoxIcon::Stop;
    case store::MessageIcon::Exclamation: return win::BoxIcon::Exclamation;
    case store::MessageIcon::Question: return win::BoxIcon::Question;
    case store::MessageIcon::Information: return win::BoxIcon::Information;
    }
    return win::BoxIcon::None;
}

win::BoxButtons ButtonsOf(store::MessageButtons buttons) {
    switch (buttons) {
    case store::MessageButtons::Ok: return win::BoxButtons::Ok;
    case store::MessageButtons::OkCancel: return win::BoxButtons::OkCancel;
    case store::MessageButtons::YesNo: return win::BoxButtons::YesNo;
    case store::MessageButtons::RetryCancel: return win::BoxButtons::RetryCancel;
    }
    return win::BoxButtons::Ok;
}

store::MessageAnswer AnswerOf(win::ButtonChoice choice) {
    switch (choice) {
    case win::ButtonChoice::Cancel: return store::MessageAnswer::Cancel;
    case win::ButtonChoice::Yes: return store::MessageAnswer::Yes;
    case win::ButtonChoice::No: return store::MessageAnswer::No;
    case win::ButtonChoice::Retry: return store::MessageAnswer::Retry;
    default: return store::MessageAnswer::Ok;
    }
}

}  // namespace

store::MessageAnswer StoreReporter::ShowMessage(const store::StoreMessage& message) {
    if (message.beep) win::MessageBeep();
    std::string text = shared::FilledText(win::LoadString(static_cast<win::StringId>(message.textId)), message.fills);
    text += message.appendedText;
    const std::string caption = win::LoadString(static_cast<win::StringId>(message.captionId));
    return AnswerOf(win::MessageBox(win::NoWindow, text, caption, ButtonsOf(message.buttons), IconOf(message.icon)));
}

void StoreReporter::Terminate() { Shutdown(); }

void InstallStoreReporter() {
    static StoreReporter reporter;
    store::SetReporter(&reporter);
}

}  // namespace app
