#include "search/disk_search_dialog.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "search/found_line_detail.h"
#include "search/lines_as_nodes.h"
#include "search/list_order.h"
#include "search/repository_reveal.h"
#include "search/search_messages.h"
#include "shared/dialog_placement.h"
#include "shared/low_memory.h"
#include "shared/processing_halt.h"
#include "store/data_files.h"
#include "store/file_record.h"
#include "store/record_reading.h"

namespace search {

DiskSearchDlg::DiskSearchDlg(std::string templateName, DiskSearchMode mode, std::uint32_t helpContext)
    : SearchDialog(std::move(templateName), helpContext), mode_(mode) {}

void DiskSearchDlg::SetupWindow() { shared::DialogPlacement(*this); }

void DiskSearchDlg::Command(win::CommandId id, win::Notification notification) {
    switch (id) {
    case control::DiskSearchButton: Search(); return;
    case control::ViewButton: ViewSelected(); return;
    case control::Found:
        if (notification == win::Notification::SelectionChanged) ShowLineDetail();
        return;
    case control::PrintButton: {
        const LinesAsNodes printed(Found(), &FoundDisks::LineNode);
        PrintList(print::ListKind(mode_));
        return;
    }
    case control::ExportButton: ExportLines(); return;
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
    gatheredText_.clear();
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
    lineFiles_.clear();
    if (FindControl(control::LineDetail)) SetItemText(control::LineDetail, "");
}

bool DiskSearchDlg::AddMatch(std::string_view text, const FoundDisks::Disk* disk, std::uint32_t end,
                             std::int32_t filePosition) {
    if (gathered_.size() >= room_) {
        // The line the list could not take: the next Search starts behind it.
        resumePosition_ = end;
        outOfRoom_ = true;
        return false;
    }
    gathered_.push_back(GatheredLine{gatheredText_.size(), text.size(), FoundDisks::ItemOf(disk), end, filePosition});
    gatheredText_.append(text);
    return true;
}

void DiskSearchDlg::AddGatheredLines() {
    // The list, emptied by Search, takes each line at its end.
    const auto textOf = [this](const GatheredLine& line) {
        return std::string_view(gatheredText_).substr(line.textOffset, line.textLength);
    };
    std::vector<std::string_view> texts;
    texts.reserve(gathered_.size());
    for (const GatheredLine& line : gathered_) texts.push_back(textOf(line));
    const std::vector<std::size_t> order = ListOrder(texts);
    win::ListBox& list = Found();
    int halt = outOfRoom_ ? shared::LowMemoryHaltCode : 0;
    for (const std::size_t index : order) {
        const GatheredLine& line = gathered_[index];
        const int code = list.InsertString(-1, textOf(line), line.disk);
        if (code >= 0) {
            lineFiles_.insert(lineFiles_.begin() + std::min<std::ptrdiff_t>(code, std::ptrdiff_t(lineFiles_.size())),
                              line.filePosition);
            continue;
        }
        resumePosition_ = line.end;
        halt = code == win::ListNoSpace ? shared::LowMemoryHaltCode : shared::GeneralHaltCode;
        break;
    }
    gathered_.clear();
    gatheredText_.clear();
    if (halt != 0) shared::ReportProcessingHalt(halt);
}

void DiskSearchDlg::ShowLineDetail() {
    if (!FindControl(control::LineDetail)) return;
    const win::ListBox& list = Found();
    int index = list.CaretIndex();
    if (index < 0 || index >= list.Count() || !list.GetSel(index)) {
        const std::vector<int> selected = list.GetSelItems();
        index = selected.empty() ? -1 : selected.front();
    }
    std::string text;
    if (index >= 0) {
        const FoundDisks::Disk* disk = FoundDisks::LineDisk(list, index);
        std::optional<store::FileRecord> file;
        if (std::size_t(index) < lineFiles_.size() && lineFiles_[std::size_t(index)] != NoFile)
            file = store::ReadRecordAt<store::FileRecord>(store::GetDataFile(store::DataFile::Files),
                                                          lineFiles_[std::size_t(index)]);
        // The record's place may have been taken by another file since the
        // search (erased and reused in View Disk): it must still be the line's.
        if (file && (!disk || file->diskId != disk->Identifier() || list.GetText(index) != file->name))
            file.reset();
        const std::optional<store::VolRecord> record = disk ? std::optional(disk->Record()) : std::nullopt;
        text = LineDetailText(record ? &*record : nullptr, file);
    }
    SetItemText(control::LineDetail, text);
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
