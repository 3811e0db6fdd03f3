#include "tree/repository_list.h"

#include <algorithm>

#include "platform/win/device_context.h"
#include "tree/geometry.h"
#include "tree/repository_node.h"

namespace tree {
namespace {

RepositoryList*& Current() {
    static RepositoryList* list = nullptr;
    return list;
}

}  // namespace

RepositoryList::RepositoryList(win::FrameWindow& window) : window_(window) {}

RepositoryList::~RepositoryList() {
    // Nodes that outlive the list must not keep pointing at its entries.
    for (auto& entry : entries_)
        if (entry && entry->node && entry->node->Entry() == entry.get()) entry->node->SetEntry(nullptr);
}

ListEntry* RepositoryList::AddEntry(store::Level level, RepositoryNode* node, const win::Rect& rect) {
    entries_.push_back(std::make_unique<ListEntry>(level, node, rect));
    ListEntry* entry = entries_.back().get();
    if (node) node->SetEntry(entry);
    return entry;
}

void RepositoryList::DisposeEntry(ListEntry* entry) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [entry](const auto& own) { return own.get() == entry; });
    if (found == entries_.end()) return;
    window_.InvalidateRect(ScreenRect(*entry), false);
    found->reset();
}

void RepositoryList::Pack() {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
}

std::vector<ListEntry*> RepositoryList::Entries() const {
    std::vector<ListEntry*> present;
    present.reserve(entries_.size());
    for (const auto& entry : entries_)
        if (entry) present.push_back(entry.get());
    return present;
}

std::size_t RepositoryList::EntryCount() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry != nullptr; }));
}

bool RepositoryList::Holds(const ListEntry* entry) const {
    return entry && std::any_of(entries_.begin(), entries_.end(), [entry](const auto& own) { return own.get() == entry; });
}

void RepositoryList::MoveEntriesBelow(int top, int pixels, const std::function<bool(const ListEntry&)>& skip) {
    for (auto& entry : entries_) {
        if (!entry || entry->rect.top <= top) continue;
        if (skip && skip(*entry)) continue;
        entry->MoveDown(pixels);
    }
}

void RepositoryList::DisposeAll() {
    for (std::size_t k = entries_.size(); k-- > 0;) {
        ListEntry* entry = entries_[k].get();
        if (!entry) continue;
        if (entry->node && entry->node->Entry() == entry) entry->node->SetEntry(nullptr);
        DisposeEntry(entry);
    }
    entries_.clear();
    selectedCount_ = 0;
}

ListEntry* RepositoryList::FirstSelected() const {
    for (const auto& entry : entries_)
        if (entry && entry->selected) return entry.get();
    return nullptr;
}

win::Rect RepositoryList::ScreenRect(const ListEntry& entry) const {
    return entry.rect.Offset(0, -RowPitch * window_.ScrollPos());
}

win::Rect RepositoryList::NameRect(const ListEntry& entry, const win::DeviceContext& dc) const {
    if (!entry.node) return {};
    const win::Rect bitmap = ScreenRect(entry);
    const win::Size extent = dc.GetTextExtent(entry.node->Name());
    // A pixel of room either side, so an inverted name does not touch its
    // neighbours' lines.
    const int left = bitmap.right + NameGapX - 1;
    const int top = bitmap.top + NameDropY;
    return {left, top, left + extent.width + 2, top + extent.height};
}

bool RepositoryList::Hits(const ListEntry& entry, win::Point at, const win::DeviceContext* dc) const {
    return ScreenRect(entry).Contains(at) || (dc && NameRect(entry, *dc).Contains(at));
}

void RepositoryList::InvalidateEntry(const ListEntry& entry, const win::DeviceContext* dc) {
    window_.InvalidateRect(ScreenRect(entry), true);
    if (dc) window_.InvalidateRect(NameRect(entry, *dc), true);
}

void RepositoryList::ForgetMoving(const RepositoryNode* node) {
    moveList_.erase(std::remove(moveList_.begin(), moveList_.end(), node), moveList_.end());
}

RepositoryList* TheRepositoryList() { return Current(); }

RepositoryList& CreateRepositoryList(win::FrameWindow& window) {
    DestroyRepositoryList();
    Current() = new RepositoryList(window);
    return *Current();
}

void DestroyRepositoryList() {
    RepositoryList* list = Current();
    if (!list) return;
    list->DisposeAll();
    Current() = nullptr;
    delete list;
}

}  // namespace tree
