#pragma once
// A control of a dialog, built from its template line. The control object
// holds the whole state (text, enabled, visible, checked, lines, selection...),
// so the screen backend and the scripted backend behave alike: a backend only
// shows the state and feeds the user's input through the User... calls.
//
// Every change of state made by the program or the user is announced to the
// current backend (Backend::ControlChanged) with what changed.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/resource_types.h"
#include "platform/win/win_types.h"

namespace win {

class Dialog;

// What changed in a control; a backend refreshes that part of its widget.
enum class ControlChange {
    Text,           // the text (edits, statics, buttons)
    Enabled,
    Visible,
    Checked,        // buttons
    Lines,          // list and combo lines added, removed, replaced
    Selection,      // list and combo selection, caret
    Limit,          // an edit's text limit
    Modified,       // an edit's modified flag (for the record; nothing to show)
    TabStops,       // list boxes
    HorizontalExtent,  // list boxes
    TopIndex,       // list boxes: the first visible line
    Focus,          // the dialog's focus moved to or from this control
    Progress,       // progress bars: the share done
};

// Notification codes a control sends to its dialog's Command handler, and the
// sources of menu and accelerator commands.
enum class Notification : std::uint16_t {
    FromMenu = 0,        // a menu command
    FromAccelerator = 1, // an accelerator command
    Clicked,             // a button was pressed (also check boxes and radio buttons)
    Changed,             // an edit's text was changed by the user
    SelectionChanged,    // the user changed a list's or combo's selection
    DoubleClicked,       // the user double-clicked a list line (list boxes with NOTIFY)
    SetFocus,
    KillFocus,
};

class Control {
public:
    Control(Dialog& owner, const ControlTemplate& source);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlId Id() const { return id_; }
    ControlKind Kind() const { return kind_; }
    StyleBits Style() const { return style_; }
    bool HasStyle(StyleBits bits) const { return (style_ & bits) == bits; }
    Dialog& Owner() const { return owner_; }
    // Template rectangle in dialog units, and the same in pixels of the
    // dialog's client area (converted with the dialog font's base units).
    const Rect& DialogUnitRect() const { return dialogUnitRect_; }
    Rect PixelRect() const;
    TextAlignment Alignment() const { return alignment_; }

    // The window text: an edit's contents, a static's or button's label, a
    // combo's selected entry. Lists have none (their lines are in ListBox).
    virtual std::string Text() const { return text_; }
    // Sets the text as the program does (an edit clears its modified flag).
    virtual void SetText(std::string_view text);

    bool IsEnabled() const { return enabled_; }
    void Enable(bool enable);
    bool IsVisible() const { return visible_; }
    void Show(bool show);

    // For the control classes: announce a change to the backend.
    void Changed(ControlChange what);

protected:
    std::string text_;

private:
    Dialog& owner_;
    ControlId id_;
    ControlKind kind_;
    StyleBits style_;
    TextAlignment alignment_;
    Rect dialogUnitRect_;
    bool enabled_;
    bool visible_;
};

}  // namespace win
