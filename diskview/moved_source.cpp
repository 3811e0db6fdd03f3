#include "diskview/moved_source.h"

#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "diskview/diskview_messages.h"
#include "platform/dos/dos.h"
#include "platform/win/resources.h"

namespace diskview {
namespace {

// Enough to name the files without a box taller than the screen.
constexpr std::size_t SourcesShown = 8;

}  // namespace

bool DeleteMovedSource(const std::string& source) {
    std::uint8_t attributes = 0;
    const bool known = dos::GetAttributes(source, attributes) == dos::error::None;
    dos::SetAttributes(source, 0);
    if (dos::Delete(source) == dos::error::None) return true;
    if (known) dos::SetAttributes(source, attributes & dos::attribute::Settable);
    return false;
}

void ReportSourcesKept(const win::Window& owner, const std::vector<std::string>& sources) {
    if (sources.empty()) return;
    std::string text = win::LoadString(message::SourcesStay);
    for (std::size_t i = 0; i < sources.size() && i < SourcesShown; ++i) text += "\n" + sources[i];
    if (sources.size() > SourcesShown)
        text += "\n" + disk::FillPlaceholder(disk::message::MoreUnread, std::to_string(sources.size() - SourcesShown));
    disk::ShowDiskMessage(&owner, text, message::CaptionWarning, win::BoxButtons::Ok, win::BoxIcon::Exclamation);
}

}  // namespace diskview
