#pragma once
// An edit field. Its state: the text, the text limit (characters the user can
// type; the program's SetText is not limited), the modified flag (set when the
// user changes the text, cleared when the program sets it), the upper-case
// style (every character set or typed becomes upper case), multi-line
// (lines separated by "\r\n") and read-only (the user cannot change it).

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win/control.h"

namespace win {

class EditControl : public Control {
public:
    EditControl(Dialog& owner, const ControlTemplate& source);

    // The default limit of an edit the program has not limited.
    static constexpr std::size_t DefaultLimit = 30000;

    // Sets the text as the program does: the modified flag is cleared.
    void SetText(std::string_view text) override;
    // The text, at most maxCharacters characters of it (a buffer of
    // maxCharacters + 1 bytes, as the program's fields are).
    std::string TextUpTo(std::size_t maxCharacters) const;
    std::size_t Length() const { return text_.size(); }

    // Limits what the user can type; 0 sets the default limit.
    void LimitText(std::size_t maxCharacters);
    std::size_t Limit() const { return limit_; }

    bool IsModified() const { return modified_; }
    void SetModified(bool modified);

    bool IsUpperCase() const { return HasStyle(style::UpperCase); }
    bool IsMultiLine() const { return HasStyle(style::MultiLine); }
    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // Backends: the user replaced the whole text by typing. The text is cut
    // to the limit and made upper case where the style says so; the modified
    // flag is set and the dialog gets Command(id, Changed) when the text
    // differs. Returns false (and changes nothing) for a read-only or disabled
    // edit.
    bool UserType(std::string_view text);

private:
    std::size_t limit_ = DefaultLimit;
    bool modified_ = false;
    bool readOnly_ = false;
};

}  // namespace win
