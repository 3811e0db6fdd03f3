#include "platform/win/list_box.h"

#include <algorithm>

#include "platform/win/dialog.h"
#include "platform/win/line_search.h"
#include "platform/win/window_registry.h"

namespace win {
namespace {

SelectionMode ModeOf(StyleBits bits) {
    if (bits & style::ExtendedSelection) return SelectionMode::Extended;
    if (bits & style::MultipleSelection) return SelectionMode::Multiple;
    return SelectionMode::Single;
}

}  // namespace

ListBox::ListBox(Dialog& owner, const ControlTemplate& source) : Control(owner, source), mode_(ModeOf(source.style)) {
    text_.clear();
}

int ListBox::InsertAt(std::size_t position, std::string_view text, ItemData data) {
    if (lines_.size() >= maxLines_) return ListNoSpace;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), Line{std::string(text), data, false});
    const int index = static_cast<int>(position);
    if (caret_ >= index) ++caret_;
    if (anchor_ >= index) ++anchor_;
    Changed(ControlChange::Lines);
    return index;
}

int ListBox::AddString(std::string_view text, ItemData data) {
    return InsertAt(IsSorted() ? detail::SortedPosition(lines_, text) : lines_.size(), text, data);
}

int ListBox::InsertString(int index, std::string_view text, ItemData data) {
    if (index == -1) return InsertAt(lines_.size(), text, data);
    if (index < 0 || index > Count()) return ListError;
    return InsertAt(static_cast<std::size_t>(index), text, data);
}

int ListBox::DeleteString(int index) {
    if (!ValidIndex(index)) return ListError;
    lines_.erase(lines_.begin() + index);
    if (caret_ == index) caret_ = ListError;
    else if (caret_ > index) --caret_;
    if (anchor_ == index) anchor_ = ListError;
    else if (anchor_ > index) --anchor_;
    if (top_ >= Count()) top_ = Count() > 0 ? Count() - 1 : 0;
    Changed(ControlChange::Lines);
    return Count();
}

void ListBox::ResetContent() {
    lines_.clear();
    caret_ = anchor_ = ListError;
    top_ = 0;
    Changed(ControlChange::Lines);
}

std::optional<std::string> ListBox::GetText(int index) const {
    if (!ValidIndex(index)) return std::nullopt;
    return lines_[static_cast<std::size_t>(index)].text;
}

ItemData ListBox::GetItemData(int index) const {
    return ValidIndex(index) ? lines_[static_cast<std::size_t>(index)].data : ListError;
}

bool ListBox::SetItemData(int index, ItemData data) {
    if (!ValidIndex(index)) return false;
    lines_[static_cast<std::size_t>(index)].data = data;
    return true;
}

int ListBox::FindString(int start, std::string_view prefix) const {
    return detail::FindPrefixRound(lines_, start, prefix);
}

int ListBox::FindStringExact(int start, std::string_view text) const {
    return detail::FindExactRound(lines_, start, text);
}

int ListBox::GetCurSel() const {
    if (mode_ != SelectionMode::Single) return caret_;
    for (int i = 0; i < Count(); ++i) {
        if (lines_[static_cast<std::size_t>(i)].selected) return i;
    }
    return ListError;
}

int ListBox::SetCurSel(int index) {
    if (mode_ != SelectionMode::Single) return ListError;
    bool changed = false;
    for (auto& line : lines_) {
        changed = changed || line.selected;
        line.selected = false;
    }
    int result = ListError;
    if (ValidIndex(index)) {
        lines_[static_cast<std::size_t>(index)].selected = true;
        caret_ = index;
        changed = true;
        result = index;
    }
    if (changed) Changed(ControlChange::Selection);
    return result;
}

bool ListBox::SetSel(bool select, int index) {
    if (mode_ == SelectionMode::Single) return false;
    if (index == -1) {
        for (auto& line : lines_) line.selected = select;
    } else if (ValidIndex(index)) {
        lines_[static_cast<std::size_t>(index)].selected = select;
        caret_ = index;
    } else {
        return false;
    }
    Changed(ControlChange::Selection);
    return true;
}

bool ListBox::GetSel(int index) const { return ValidIndex(index) && lines_[static_cast<std::size_t>(index)].selected; }

int ListBox::GetSelCount() const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const Line& l) { return l.selected; }));
}

std::vector<int> ListBox::GetSelItems() const {
    std::vector<int> out;
    for (int i = 0; i < Count(); ++i) {
        if (lines_[static_cast<std::size_t>(i)].selected) out.push_back(i);
    }
    return out;
}

int ListBox::SelectString(int start, std::string_view prefix) {
    const int found = FindString(start, prefix);
    if (found == ListError) return ListError;
    if (mode_ == SelectionMode::Single)
        SetCurSel(found);
    else
        SetSel(true, found);
    return found;
}

bool ListBox::SetTopIndex(int index) {
    if (!ValidIndex(index)) return false;
    top_ = index;
    Changed(ControlChange::TopIndex);
    return true;
}

void ListBox::SetTabStops(std::vector<int> stops) {
    tabStops_ = std::move(stops);
    Changed(ControlChange::TabStops);
}

void ListBox::SetHorizontalExtent(int pixels) {
    horizontalExtent_ = pixels < 0 ? 0 : pixels;
    Changed(ControlChange::HorizontalExtent);
}

void ListBox::NotifySelectionChanged() {
    if (!HasStyle(style::Notify)) return;
    detail::HandlerScope scope;
    Owner().Command(Id(), Notification::SelectionChanged);
}

bool ListBox::UserSelect(int index, bool shift, bool control) {
    if (!IsEnabled() || !ValidIndex(index)) return false;
    auto& line = lines_[static_cast<std::size_t>(index)];
    switch (mode_) {
    case SelectionMode::Single:
        for (auto& l : lines_) l.selected = false;
        line.selected = true;
        break;
    case SelectionMode::Multiple: line.selected = !line.selected; break;
    case SelectionMode::Extended:
        if (shift && anchor_ != ListError) {
            if (!control) {
                for (auto& l : lines_) l.selected = false;
            }
            const int low = std::min(anchor_, index);
            const int high = std::max(anchor_, index);
            for (int i = low; i <= high; ++i) lines_[static_cast<std::size_t>(i)].selected = true;
        } else if (control) {
            line.selected = !line.selected;
            anchor_ = index;
        } else {
            for (auto& l : lines_) l.selected = false;
            line.selected = true;
            anchor_ = index;
        }
        break;
    }
    if (mode_ != SelectionMode::Extended) anchor_ = index;
    caret_ = index;
    Changed(ControlChange::Selection);
    NotifySelectionChanged();
    return true;
}

bool ListBox::UserAddToSelection(int index) {
    if (mode_ == SelectionMode::Single) return UserSelect(index);
    if (!IsEnabled() || !ValidIndex(index)) return false;
    lines_[static_cast<std::size_t>(index)].selected = true;
    caret_ = anchor_ = index;
    Changed(ControlChange::Selection);
    NotifySelectionChanged();
    return true;
}

bool ListBox::UserClearSelection() {
    if (!IsEnabled()) return false;
    for (auto& l : lines_) l.selected = false;
    Changed(ControlChange::Selection);
    NotifySelectionChanged();
    return true;
}

bool ListBox::UserDoubleClick(int index) {
    detail::HandlerScope scope;
    if (!UserSelect(index)) return false;
    if (HasStyle(style::Notify)) Owner().Command(Id(), Notification::DoubleClicked);
    return true;
}

}  // namespace win
