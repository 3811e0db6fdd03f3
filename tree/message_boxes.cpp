#include "tree/message_boxes.h"

#include <string>

#include "platform/win/resources.h"
#include "tree/repository_list.h"

namespace tree {

win::ButtonChoice ShowBox(const win::Window* owner, const BoxText& box, std::string_view appended) {
    if (box.beep) win::MessageBeep();
    std::string text = win::LoadString(box.text);
    text += appended;
    return win::MessageBox(owner, text, win::LoadString(box.caption), box.buttons, box.icon);
}

win::ButtonChoice ShowMainBox(const BoxText& box, std::string_view appended) {
    const RepositoryList* list = TheRepositoryList();
    return ShowBox(list ? &list->Window() : nullptr, box, appended);
}

}  // namespace tree
