#include "platform/help/help_messages.h"

#include "platform/win/resources.h"

namespace help::message {

std::string Text(win::StringId id) {
    std::string text = win::LoadString(id);
    if (!text.empty()) return text;
    switch (id) {
    case HelpCaption: return "Diskwright Help";
    case CannotOpenFile: return "Cannot open the help file ";
    case DamagedFile: return "The help file is damaged: ";
    case NoSuchTopic: return "The help file has no topic for context ";
    case ContentsButton: return "&Contents";
    case BackButton: return "&Back";
    case CloseButton: return "Close";
    default: return {};
    }
}

}  // namespace help::message
