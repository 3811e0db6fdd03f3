#include "search/disk_search_dialog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

#include "app/low_memory.h"
#include "app/processing_halt.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "repodlg/dialog_placement.h"
#include "search/repository_reveal.h"
#include "search/search_messages.h"

namespace search {

DiskSearchDlg::DiskSearchDlg(std::string templateName, DiskSearchMode mode, std::uint32_t helpContext)
    : SearchDialog(std::move(templateName), helpContext), mode_(mode) {}

void DiskSearchDlg::SetupWindow() { repodlg::DialogPlacement(*this); }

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
    if (!app::ConfirmLowMemory()) return;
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

namespace {

// The list's case folding (std::tolower of each byte), as a table: a long
// list folds millions of characters.
struct FoldTable {
    std::array<unsigned char, 256> folded{};
    FoldTable() {
        for (int code = 0; code < 256; ++code) folded[std::size_t(code)] = static_cast<unsigned char>(std::tolower(code));
    }
    char operator()(char character) const { return char(folded[static_cast<unsigned char>(character)]); }
};

// A line's place in the sort: the start of its text case folded as the list
// folds it, kept beside the index so that most comparisons touch no text.
struct SortEntry {
    static constexpr std::size_t PrefixLength = 24;
    std::array<char, PrefixLength> prefix{};
    std::size_t index = 0;
};

// Whether a's text goes before b's: the list's order, the case folded.
bool Before(const FoldTable& fold, const SortEntry& a, const SortEntry& b, std::string_view aText,
            std::string_view bText) {
    if (const int order = std::memcmp(a.prefix.data(), b.prefix.data(), SortEntry::PrefixLength); order != 0)
        return order < 0;
    for (std::size_t at = SortEntry::PrefixLength; at < aText.size() && at < bText.size(); ++at) {
        const auto x = static_cast<unsigned char>(fold(aText[at]));
        const auto y = static_cast<unsigned char>(fold(bText[at]));
        if (x != y) return x < y;
    }
    return aText.size() < bText.size();
}

}  // namespace

void DiskSearchDlg::AddGatheredLines() {
    // The lines go in in the list's own order (equal lines in the order
    // found): the list, emptied by Search, takes each at its end without a
    // search for its place.
    const FoldTable fold;
    std::vector<SortEntry> order(gathered_.size());
    for (std::size_t index = 0; index < gathered_.size(); ++index) {
        const std::string& text = gathered_[index].text;
        for (std::size_t at = 0; at < text.size() && at < SortEntry::PrefixLength; ++at)
            order[index].prefix[at] = fold(text[at]);
        order[index].index = index;
    }
    std::stable_sort(order.begin(), order.end(), [this, &fold](const SortEntry& a, const SortEntry& b) {
        return Before(fold, a, b, gathered_[a.index].text, gathered_[b.index].text);
    });
    win::ListBox& list = Found();
    int halt = outOfRoom_ ? app::LowMemoryHaltCode : 0;
    for (const SortEntry& entry : order) {
        const GatheredLine& line = gathered_[entry.index];
        const int code = list.InsertString(-1, line.text, line.disk);
        if (code >= 0) continue;
        resumePosition_ = line.end;
        halt = code == win::ListNoSpace ? app::LowMemoryHaltCode : app::GeneralHaltCode;
        break;
    }
    gathered_.clear();
    if (halt != 0) app::ReportProcessingHalt(halt);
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
