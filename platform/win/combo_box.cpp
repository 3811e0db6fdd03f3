#include "platform/win/combo_box.h"

#include "platform/win/dialog.h"
#include "platform/win/line_search.h"
#include "platform/win/window_registry.h"

namespace win {

ComboBox::ComboBox(Dialog& owner, const ControlTemplate& source) : Control(owner, source) { text_.clear(); }

std::string ComboBox::Text() const {
    if (selected_ < 0 || selected_ >= Count()) return std::string();
    return entries_[static_cast<std::size_t>(selected_)].text;
}

void ComboBox::SetText(std::string_view text) {
    const int found = FindStringExact(-1, text);
    SetCurSel(found);
}

int ComboBox::InsertAt(std::size_t position, std::string_view text, ItemData data) {
    if (entries_.size() >= maxEntries_) return ListNoSpace;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position), Entry{std::string(text), data});
    const int index = static_cast<int>(position);
    if (selected_ >= index) ++selected_;
    Changed(ControlChange::Lines);
    return index;
}

int ComboBox::AddString(std::string_view text, ItemData data) {
    return InsertAt(IsSorted() ? detail::SortedPosition(entries_, text) : entries_.size(), text, data);
}

int ComboBox::InsertString(int index, std::string_view text, ItemData data) {
    if (index == -1) return InsertAt(entries_.size(), text, data);
    if (index < 0 || index > Count()) return ListError;
    return InsertAt(static_cast<std::size_t>(index), text, data);
}

int ComboBox::DeleteString(int index) {
    if (index < 0 || index >= Count()) return ListError;
    entries_.erase(entries_.begin() + index);
    if (selected_ == index) selected_ = ListError;
    else if (selected_ > index) --selected_;
    Changed(ControlChange::Lines);
    return Count();
}

void ComboBox::ResetContent() {
    entries_.clear();
    selected_ = ListError;
    Changed(ControlChange::Lines);
}

std::optional<std::string> ComboBox::GetText(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    return entries_[static_cast<std::size_t>(index)].text;
}

ItemData ComboBox::GetItemData(int index) const {
    if (index < 0 || index >= Count()) return ListError;
    return entries_[static_cast<std::size_t>(index)].data;
}

bool ComboBox::SetItemData(int index, ItemData data) {
    if (index < 0 || index >= Count()) return false;
    entries_[static_cast<std::size_t>(index)].data = data;
    return true;
}

int ComboBox::FindString(int start, std::string_view prefix) const {
    return detail::FindPrefixRound(entries_, start, prefix);
}

int ComboBox::FindStringExact(int start, std::string_view text) const {
    return detail::FindExactRound(entries_, start, text);
}

int ComboBox::SelectString(int start, std::string_view prefix) {
    const int found = FindString(start, prefix);
    if (found == ListError) return ListError;
    SetCurSel(found);
    return found;
}

int ComboBox::SetCurSel(int index) {
    const int previous = selected_;
    selected_ = (index >= 0 && index < Count()) ? index : ListError;
    if (previous != selected_) {
        Changed(ControlChange::Selection);
        Changed(ControlChange::Text);
    }
    return selected_;
}

bool ComboBox::UserSelect(int index) {
    if (!IsEnabled() || index < 0 || index >= Count()) return false;
    SetCurSel(index);
    detail::HandlerScope scope;
    Owner().Command(Id(), Notification::SelectionChanged);
    return true;
}

}  // namespace win
