#include "disk/unread_report.h"

#include <algorithm>

#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "platform/win/resources.h"

namespace disk {
namespace {

// Enough to point the user at the damage without a box taller than the screen.
constexpr std::size_t PlacesShown = 8;

bool SamePlace(const UnreadPlace& a, const UnreadPlace& b) { return a.directory == b.directory && a.error == b.error; }

}  // namespace

void ReportUnreadPlaces(const win::Window* owner, win::StringId heading, const std::vector<UnreadPlace>& places) {
    std::vector<UnreadPlace> distinct;
    for (const UnreadPlace& place : places) {
        const auto seen = std::find_if(distinct.begin(), distinct.end(),
                                       [&place](const UnreadPlace& other) { return SamePlace(place, other); });
        if (seen == distinct.end()) distinct.push_back(place);
    }
    if (distinct.empty()) return;
    std::string text = win::LoadString(heading);
    for (std::size_t i = 0; i < distinct.size() && i < PlacesShown; ++i) {
        text += "\n" + distinct[i].directory + " " +
                FillPlaceholder(message::UnreadDosError, std::to_string(distinct[i].error));
    }
    if (distinct.size() > PlacesShown) {
        text += "\n" + FillPlaceholder(message::MoreUnread, std::to_string(distinct.size() - PlacesShown));
    }
    ShowDiskMessage(owner, text, message::CaptionWarning, win::BoxButtons::Ok, win::BoxIcon::Exclamation);
}

}  // namespace disk
