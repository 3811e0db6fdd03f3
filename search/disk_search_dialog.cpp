#include "search/disk_search_dialog.h"

#include <string_view>

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "search/list_order.h"
#include "search/repository_reveal.h"
#include "search/search_messages.h"
#include "shared/dialog_placement.h"
#include "shared/low_memory.h"
#include "shared/processing_halt.h"

namespace search {

DiskSearchDlg::DiskSearchDlg(std::string templateName, DiskSearchMode mode, std::uint32_t helpContext)
    : SearchDialog(std::move(templateName), helpContext), mode_(mode) {}

void DiskSearchDlg::SetupWindow() { shared::DialogPlacement(*this); }

void DiskSearchDlg::Command(win::CommandId id, win::Notification notification) {
    switch (id) {
    case control::DiskSearchButton: Search(); return;
    case control::ViewButton: ViewSelected(); return;
    case control::PrintButton: {
        const FoundDisks::LinesAsNodes printed(Found());
        PrintList(print::ListKind(mode_));
        return;
    }
    case win::IdCancel: EndDialog(win::IdCancel); return;
    default: Dialog::Command(id, notification);
    }
}

void DiskSearchDlg::Search() {
    if (!shared::ConfirmLowMemory()) return;
    if (!Edit(control::SearchText).IsModified()) {
        ShowError(message::NoSearchTarget);
        return;
    }
    if (Found().Count() > 0) ReleaseLines();
    if (!ReadCriterion()) return;

    BeginWait();
    win::ListBox& list = Found();
    room_ = list.MaxLines() > std::size_t(list.Count()) ? list.MaxLines() - std::size_t(list.Count()) : 0;
    outOfRoom_ = false;
    gathered_.clear();
    const bool found = ReadMatches();
    AddGatheredLines();
    EndWait();
    if (found) {
        OfferPrint();
    } else {
        NothingFound();
    }
}

void DiskSearchDlg::ReleaseLines() {
    SearchDialog::ReleaseLines();
    disks_.Clear();
}

bool DiskSearchDlg::AddMatch(std::string text, const FoundDisks::Disk* disk, std::uint32_t end) {
    if (gathered_.size() >= room_) {
        // The line the list could not take: the next Search starts behind it.
        resumePosition_ = end;
        outOfRoom_ = true;
        return false;
    }
    gathered_.push_back(GatheredLine{std::move(text), FoundDisks::ItemOf(disk), end});
    return true;
}

void DiskSearchDlg::AddGatheredLines() {
    // The list, emptied by Search, takes each line at its end.
    std::vector<std::string_view> texts;
    texts.reserve(gathered_.size());
    for (const GatheredLine& line : gathered_) texts.push_back(line.text);
    const std::vector<std::size_t> order = ListOrder(texts);
    win::ListBox& list = Found();
    int halt = outOfRoom_ ? shared::LowMemoryHaltCode : 0;
    for (const std::size_t index : order) {
        const GatheredLine& line = gathered_[index];
        const int code = list.InsertString(-1, line.text, line.disk);
        if (code >= 0) continue;
        resumePosition_ = line.end;
        halt = code == win::ListNoSpace ? shared::LowMemoryHaltCode : shared::GeneralHaltCode;
        break;
    }
    gathered_.clear();
    if (halt != 0) shared::ReportProcessingHalt(halt);
}

void DiskSearchDlg::ViewSelected() {
    win::ListBox& list = Found();
    if (list.GetSelCount() == 0) {
        win::MessageBox(this, win::LoadString(message::NoLineSelected), win::LoadString(message::CaptionError),
                        win::BoxButtons::Ok, win::BoxIcon::Exclamation);
        return;
    }
    for (int index = 0; index < list.Count(); ++index) {
        if (!list.GetSel(index)) continue;
        list.SetSel(false, index);
        if (const tree::RepositoryNode* disk = FoundDisks::LineNode(list, index)) RevealAndView(*disk, this);
    }
}

}  // namespace search
