#pragma once
// A drop-down list (COMBOBOX with DROPDOWNLIST): entries with item values,
// sorted case-insensitively with the SORT style, one or none selected; the
// user chooses, never types. Its Text() is the selected entry's text.
// Errors as in list_box.h (ListError, ListNoSpace).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/control.h"
#include "platform/win/list_box.h"

namespace win {

class ComboBox : public Control {
public:
    ComboBox(Dialog& owner, const ControlTemplate& source);

    static constexpr std::size_t DefaultMaxEntries = 32767;
    void SetMaxEntries(std::size_t maxEntries) { maxEntries_ = maxEntries; }

    bool IsSorted() const { return HasStyle(style::Sort); }

    std::string Text() const override;
    // The program cannot set a drop-down list's text other than by selecting.
    void SetText(std::string_view text) override;

    int AddString(std::string_view text, ItemData data = 0);
    int InsertString(int index, std::string_view text, ItemData data = 0);
    int DeleteString(int index);  // entries left, or ListError
    void ResetContent();
    int Count() const { return static_cast<int>(entries_.size()); }
    std::optional<std::string> GetText(int index) const;
    ItemData GetItemData(int index) const;
    bool SetItemData(int index, ItemData data);

    // Case-insensitive prefix search after `start` (-1: from the top), round.
    int FindString(int start, std::string_view prefix) const;
    int FindStringExact(int start, std::string_view text) const;
    // Selects what FindString finds; returns its index or ListError (the
    // selection is then unchanged).
    int SelectString(int start, std::string_view prefix);

    int GetCurSel() const { return selected_; }
    // -1 clears; a bad index clears and returns ListError.
    int SetCurSel(int index);

    // Backends: the user chose an entry; the dialog gets
    // Command(id, SelectionChanged). False when disabled or bad index.
    bool UserSelect(int index);

    struct Entry {
        std::string text;
        ItemData data = 0;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    int InsertAt(std::size_t position, std::string_view text, ItemData data);

    std::vector<Entry> entries_;
    std::size_t maxEntries_ = DefaultMaxEntries;
    int selected_ = ListError;
};

}  // namespace win
