#pragma once
// A list box: lines of text, each with a 32-bit-or-wider item value, kept in
// insertion order or, with the SORT style, in case-insensitive order (a line
// equal to others goes after them). Selection follows the style: single (one
// line or none), MULTIPLESEL (each line on or off) or EXTENDEDSEL (on or off,
// with an anchor for Shift clicks). The program also sets tab stops (in
// dialog units) and the horizontal extent (pixels a horizontal scroll covers).
//
// Indices start at 0. Calls that fail return ListError (a bad index, nothing
// found) or, for an add the list refuses because it is full, ListNoSpace.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/block_list.h"
#include "platform/win/control.h"

namespace win {

using ItemData = std::intptr_t;
inline constexpr int ListError = -1;
inline constexpr int ListNoSpace = -2;

enum class SelectionMode { Single, Multiple, Extended };

class ListBox : public Control {
public:
    ListBox(Dialog& owner, const ControlTemplate& source);

    // Most lines a list holds; an add beyond it is refused with ListNoSpace.
    static constexpr std::size_t DefaultMaxLines = 32767;
    // Lowers the capacity (tests of the "list refused a line" paths).
    void SetMaxLines(std::size_t maxLines) { maxLines_ = maxLines; }
    std::size_t MaxLines() const { return maxLines_; }

    SelectionMode Mode() const { return mode_; }
    bool IsSorted() const { return HasStyle(style::Sort); }

    // Adds a line (at its sorted place, else at the end); returns its index.
    int AddString(std::string_view text, ItemData data = 0);
    // Inserts at an index (-1: at the end), never sorting; returns the index.
    int InsertString(int index, std::string_view text, ItemData data = 0);
    // Removes a line; returns the number of lines left, or ListError.
    int DeleteString(int index);
    void ResetContent();

    int Count() const { return static_cast<int>(lines_.size()); }
    std::optional<std::string> GetText(int index) const;
    // The item value of a line; ListError for a bad index (as the era did).
    ItemData GetItemData(int index) const;
    bool SetItemData(int index, ItemData data);

    // The first line after `start` (-1: from the top) whose text begins with
    // `prefix`, ignoring case, searching round to the start; ListError if none.
    int FindString(int start, std::string_view prefix) const;
    // The same for a whole text, ignoring case.
    int FindStringExact(int start, std::string_view text) const;

    // Single-selection lists: the selected line or ListError. Multi-selection
    // lists: the caret line.
    int GetCurSel() const;
    // Single-selection lists: selects a line (-1 clears). Returns the index,
    // or ListError for -1 or a bad index (the selection is then cleared).
    int SetCurSel(int index);
    // Multi-selection lists: selects or deselects a line, or every line when
    // index is -1. Returns false for a bad index or a single-selection list.
    bool SetSel(bool select, int index);
    bool GetSel(int index) const;
    // Selected lines: a single-selection list gives 0 or 1.
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;
    // The selected line's or the first line's index that a prefix search
    // finds, selected; ListError when none matches.
    int SelectString(int start, std::string_view prefix);

    int CaretIndex() const { return caret_; }
    int TopIndex() const { return top_; }
    bool SetTopIndex(int index);

    void SetTabStops(std::vector<int> stops);
    const std::vector<int>& TabStops() const { return tabStops_; }
    void SetHorizontalExtent(int pixels);
    int HorizontalExtent() const { return horizontalExtent_; }

    // Backends, the user's selection with the mouse or keyboard:
    // Single: the line becomes the selection. Multiple: the line toggles.
    // Extended: without modifiers the line alone is selected; with control it
    // toggles; with shift the range from the anchor is selected.
    // The dialog gets Command(id, SelectionChanged). False when disabled or
    // the index is bad.
    bool UserSelect(int index, bool shift = false, bool control = false);
    // Adds a line to the selection (the scripted "select"/"selectindex":
    // replaces in single-selection lists, adds in the others).
    bool UserAddToSelection(int index);
    // Clears the selection and notifies.
    bool UserClearSelection();
    // A double click on a line: selects it as UserSelect, then
    // Command(id, DoubleClicked).
    bool UserDoubleClick(int index);

    struct Line {
        std::string text;
        ItemData data = 0;
        bool selected = false;
    };
    // In blocks, so that a line added anywhere (a sorted list filled in any
    // order) moves few others.
    using LineList = detail::BlockList<Line>;
    const LineList& Lines() const { return lines_; }

private:
    int InsertAt(std::size_t position, std::string_view text, ItemData data);
    // With the NOTIFY style, Command(id, SelectionChanged) to the dialog.
    void NotifySelectionChanged();
    bool ValidIndex(int index) const { return index >= 0 && index < Count(); }

    LineList lines_;
    SelectionMode mode_;
    std::size_t maxLines_ = DefaultMaxLines;
    int caret_ = ListError;
    int anchor_ = ListError;
    int top_ = 0;
    std::vector<int> tabStops_;
    int horizontalExtent_ = 0;
};

}  // namespace win
