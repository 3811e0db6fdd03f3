#pragma once
// A message box: the icon (stop, exclamation, question, information, as the
// desktop style draws them), the text, and the buttons asked for, the first
// of them the default. Every key goes to the message-filter hook first
// (DW_FILTER_MESSAGEBOX); a key the hook takes does nothing else. Escape and
// the close button choose Cancel where the box has one, OK in a box with only
// OK, and nothing otherwise. A button's underlined letter chooses it, with or
// without Alt.

#include <QDialog>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win/message_box.h"

class QPushButton;

namespace win::qt {

class MessageBoxWindow : public QDialog {
public:
    MessageBoxWindow(const MessageBoxRequest& request, QWidget* owner);

    // Shows the box (the backend keeps it modal: modal_blocker.h),
    // with the focus on the default button.
    void ShowModal();
    // The button chosen, once one is.
    const std::optional<ButtonChoice>& Choice() const { return choice_; }
    // The button of a choice (tests); nullptr when the box has none.
    QPushButton* ButtonFor(ButtonChoice choice) const;
    // Whether the icon shows (tests).
    bool HasIcon() const { return hasIcon_; }

    void accept() override {}
    void reject() override {}
    void done(int) override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // True when the key was used (by the hook or as a choice).
    bool HandleKey(QKeyEvent& event);
    void Choose(ButtonChoice choice);
    std::optional<ButtonChoice> EscapeChoice() const;

    MessageBoxRequest request_;
    std::vector<std::pair<ButtonChoice, QPushButton*>> buttons_;
    std::optional<ButtonChoice> choice_;
    bool hasIcon_ = false;
};

// The buttons of a set, in the order the box shows them.
std::vector<ButtonChoice> ChoicesOf(BoxButtons buttons);

}  // namespace win::qt
