#include "search/repository_search_dialog.h"

#include <cstring>

#include "search/lines_as_nodes.h"
#include "search/list_order.h"
#include "search/repository_reveal.h"
#include "search/search_messages.h"
#include "search/search_text.h"
#include "shared/checks.h"
#include "shared/dialog_placement.h"
#include "shared/text_metrics.h"
#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/data_files.h"
#include "store/lib_record.h"
#include "store/record_glance.h"
#include "store/record_reading.h"
#include "store/vol_record.h"

namespace search {
namespace {

constexpr std::size_t SearchTextLimit = 20;
constexpr int ListExtentCharacters = 30;

}  // namespace

RepositorySearchDlg::RepositorySearchDlg(std::string templateName, RepositorySearchMode mode,
                                         std::uint32_t helpContext)
    : SearchDialog(std::move(templateName), helpContext), mode_(mode) {}

void RepositorySearchDlg::SetupWindow() {
    for (win::ControlId level : {control::Libraries, control::Boxes, control::Bins, control::Disks})
        CheckDlgButton(level, false);
    Edit(control::SearchText).SetText("");
    Edit(control::SearchText).LimitText(SearchTextLimit);
    const int widest = shared::MainWindowTextMetrics().maxCharWidth;
    Found().SetHorizontalExtent(ListExtentCharacters * widest);
    Found().SetTabStops({2 * widest});
    shared::DialogPlacement(*this);
}

void RepositorySearchDlg::Command(win::CommandId id, win::Notification notification) {
    switch (id) {
    case win::IdOk: Search(); return;
    case win::IdCancel: EndSearch(); return;
    case control::ViewButton:
        if (ViewSelected()) EndSearch();
        return;
    case control::PrintButton: {
        const LinesAsNodes printed(Found(), &FoundRepositories::LineNode);
        PrintList(print::ListKind(mode_));
        return;
    }
    default: Dialog::Command(id, notification);
    }
}

template <class Record>
bool RepositorySearchDlg::SearchLevel(store::Level level, const char* word, const std::string& target,
                                      std::vector<FoundLine>& lines) {
    store::DataFile file = level == store::Level::Library ? store::DataFile::Library
                           : level == store::Level::Box   ? store::DataFile::Box
                           : level == store::Level::Bin   ? store::DataFile::Bin
                                                          : store::DataFile::Volume;
    bool found = false;
    const bool byComment = mode_ == RepositorySearchMode::ByComment;
    const std::size_t maxLines = Found().MaxLines();
    // The line is made from the record's bytes, as reading would decode
    // them; a deleted record is passed over as reading passes it over.
    store::ForEachRecordBytesFrom<Record>(
        store::GetDataFile(file), 0, [&](store::ConstBytes bytes, std::uint32_t position) {
            if (!ContainsText(byComment ? store::glance::RepositoryComment(bytes) : store::glance::RepositoryName(bytes),
                              target))
                return true;
            if (store::IsDiscardedStatus<Record>(RepositoryStatus(bytes))) return true;
            found = true;
            // A line the list has no room for is dropped; the search goes on.
            if (lines.size() < maxLines) {
                const std::string_view name = store::glance::RepositoryName(bytes);
                std::string text;
                text.reserve(std::strlen(word) + 1 + name.size());
                text.append(word).append(1, '\t').append(name);
                lines.push_back({std::move(text), found_.Keep(level, bytes, std::int32_t(position))});
            }
            return true;
        });
    return found;
}

void RepositorySearchDlg::AddLines(std::vector<FoundLine>& lines) {
    // Added in the list's order, each line goes in at the list's end.
    std::vector<std::string_view> texts;
    texts.reserve(lines.size());
    for (const FoundLine& line : lines) texts.push_back(line.text);
    win::ListBox& list = Found();
    for (const std::size_t index : ListOrder(texts))
        list.AddString(lines[index].text, FoundRepositories::ItemOf(lines[index].repository));
}

void RepositorySearchDlg::ReleaseLines() {
    SearchDialog::ReleaseLines();
    found_.Clear();
}

void RepositorySearchDlg::Search() {
    BeginWait();
    ReleaseLines();
    const win::EditControl& text = Edit(control::SearchText);
    if (!text.IsModified()) {
        ShowError(message::NoSearchTarget);
        EndWait();
        return;
    }
    std::string target = text.TextUpTo(SearchTextLimit);
    if (!target.empty() && target.front() == ' ') target = shared::TrimChar(shared::TrimMode::Both, ' ', target);
    target = LowerCase(target);

    bool found = false;
    std::vector<FoundLine> lines;
    if (IsDlgButtonChecked(control::Libraries))
        found |= SearchLevel<store::LibRecord>(store::Level::Library, "Lib", target, lines);
    if (IsDlgButtonChecked(control::Boxes))
        found |= SearchLevel<store::BoxRecord>(store::Level::Box, "Box", target, lines);
    if (IsDlgButtonChecked(control::Bins))
        found |= SearchLevel<store::BinRecord>(store::Level::Bin, "Bin", target, lines);
    if (IsDlgButtonChecked(control::Disks))
        found |= SearchLevel<store::VolRecord>(store::Level::Disk, "Vol", target, lines);
    AddLines(lines);
    if (found) {
        OfferPrint();
    } else {
        NothingFound();
    }
    EndWait();
}

bool RepositorySearchDlg::ViewSelected() {
    win::ListBox& list = Found();
    if (list.Count() == 0) {
        NothingFound();
        return false;
    }
    if (list.GetSelCount() == 0) {
        ShowError(message::NoLineSelected);
        return false;
    }
    for (int index = 0; index < list.Count(); ++index) {
        if (!list.GetSel(index)) continue;
        list.SetSel(false, index);
        if (const tree::RepositoryNode* node = LineNode(index)) RevealAndView(*node, this);
    }
    return true;
}

}  // namespace search
