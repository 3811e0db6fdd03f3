#pragma once
// A dialog built from a named template of the resources. Derive a class,
// override SetupWindow to fill the controls and Command to act on them:
//
//   class NewLibDlg : public win::Dialog {
//   public:
//       explicit NewLibDlg(win::Window* parent) : Dialog(parent, "NEWLIBDLG") {}
//   protected:
//       void SetupWindow() override { Edit(101).LimitText(20); }
//       void Command(win::CommandId id, win::Notification n) override {
//           switch (id) {
//           case 556: Next(); return;
//           default: Dialog::Command(id, n);   // 1 -> Ok(), 2 -> Cancel()
//           }
//       }
//       void Ok() override { ...; EndDialog(win::IdOk); }
//   };
//   NewLibDlg dlg(&mainWindow); int result = dlg.Execute();
//
// Modal: Execute() builds the controls, runs SetupWindow, shows the dialog
// and returns the value given to EndDialog once it ends (the window is then
// destroyed). Modeless: Create() builds and shows it and returns at once;
// EndDialog (or Destroy) closes it later. A modeless dialog handed to
// CreateModeless is owned by the layer and deleted after it is destroyed.
//
// Controls are reached by id. The typed accessors (Edit, List, ...) return a
// detached stand-in control, and write a diagnostic to standard error, when
// the template has no such control of that kind: the program never crashes on
// a wrong id, and tests see the fault.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/button_control.h"
#include "platform/win/combo_box.h"
#include "platform/win/control.h"
#include "platform/win/edit_control.h"
#include "platform/win/keys.h"
#include "platform/win/list_box.h"
#include "platform/win/progress_bar.h"
#include "platform/win/resource_types.h"
#include "platform/win/static_control.h"
#include "platform/win/window.h"

namespace win {

class Dialog : public Window {
public:
    // The template is looked up by name (ignoring case) when the dialog is
    // executed or created.
    Dialog(Window* parent, std::string templateName);
    ~Dialog() override;

    // The template's name in upper case, as the transcript writes it.
    const std::string& Name() const { return name_; }
    std::string TranscriptName() const override { return name_; }
    const DialogTemplate* Template() const { return template_; }

    // Runs the dialog modally; returns the EndDialog value, or -1 when the
    // template is missing or the dialog already runs.
    int Execute();
    // Shows the dialog modelessly; false when the template is missing or it
    // already exists.
    bool Create();
    // Ends the dialog with a result: a modal run returns it; a modeless
    // dialog is destroyed at once.
    void EndDialog(int result);

    bool IsModal() const { return modal_; }
    bool HasEnded() const { return ended_; }
    int Result() const { return result_; }

    // ---- controls --------------------------------------------------------
    Control* FindControl(ControlId id) const;
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    EditControl& Edit(ControlId id);
    ListBox& List(ControlId id);
    ComboBox& Combo(ControlId id);
    ButtonControl& Button(ControlId id);
    StaticControl& Static(ControlId id);
    ProgressBar& Progress(ControlId id);

    // Shortcuts in the manner of the era.
    void SetItemText(ControlId id, std::string_view text);
    std::string GetItemText(ControlId id, std::size_t maxCharacters) const;
    void CheckDlgButton(ControlId id, bool checked);
    bool IsDlgButtonChecked(ControlId id) const;
    // Checks `check` and unchecks every other radio button with an id from
    // first to last.
    void CheckRadioButton(ControlId first, ControlId last, ControlId check);
    void EnableItem(ControlId id, bool enable);
    // Gives the keyboard focus to a control.
    void SetFocusItem(ControlId id);
    ControlId FocusItem() const { return focus_; }
    // The default push button (0 when none).
    ControlId DefaultButton() const;

    // Dialog units of the template to pixels, with the dialog font's base
    // units as the backend measures them.
    Rect DialogUnitsToPixels(const Rect& dialogUnits) const;

    // ---- handlers ----------------------------------------------------------
    // Runs after the controls exist and before the dialog shows.
    virtual void SetupWindow();
    // The default sends IdOk to Ok() and IdCancel to Cancel().
    void Command(CommandId id, Notification notification) override;
    // The defaults end the dialog with IdOk / IdCancel.
    virtual void Ok();
    virtual void Cancel();
    // Close (system menu, Escape) is Cancel's command: Command(IdCancel, Clicked).
    void Close() override;

    // ---- backends ------------------------------------------------------------
    // A key pressed in the dialog. First the message-filter hook sees it (a
    // hook that takes it ends the matter: returns true); then Enter presses
    // the default button and Escape closes the dialog. Returns whether the
    // key was used. Backends pass every key their widgets do not use
    // themselves, and always F1, Enter and Escape.
    bool UserKey(const KeyInput& key);
    // The user moved the focus to a control.
    void UserFocus(ControlId id);

    // For the layer: modeless dialogs owned by it.
    void SetOwnedByLayer(bool owned) { ownedByLayer_ = owned; }

    // True once the backend has been told of the dialog (WindowCreated);
    // control changes before that are not announced.
    bool IsShownToBackend() const { return shown_; }

    // For the control classes: the dialog's radio group around a control.
    std::vector<ButtonControl*> RadioGroupOf(const Control& member) const;

    void Destroyed() override;

private:
    bool Build();
    template <class T>
    T& Typed(ControlId id, ControlKind standInKind, const char* kindName);

    std::string name_;
    const DialogTemplate* template_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<ControlId, std::unique_ptr<Control>> standIns_;
    ControlId focus_ = NoControlId;
    bool modal_ = false;
    bool ended_ = false;
    bool ownedByLayer_ = false;
    bool shown_ = false;
    int result_ = 0;
};

// Creates a modeless dialog the layer owns: it is deleted after it is
// destroyed. Returns the dialog, or nullptr (the object deleted) when it
// could not be created.
Dialog* CreateModeless(std::unique_ptr<Dialog> dialog);

}  // namespace win
