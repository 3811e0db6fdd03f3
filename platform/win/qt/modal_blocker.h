#pragma once
// The modality of the layer's modal dialogs and message boxes, kept by the
// backend rather than by the toolkit, so that one part of a blocked window
// can stay usable: the drive bay, where the user inserts the disk a "Please
// mount disk" box is waiting for.
//
// While a modal window is open, input to the windows it blocks is dropped
// and a click there brings the modal window back to the front, active. A
// modal window with an owner blocks the owner and the owner's owners; one
// without blocks every other window. Windows a modal window owns (a box of
// its own, a menu) are never blocked by it, and neither is anything inside
// an exempt widget (the drive bay) or opened from one (its menus, its file
// chooser). Every modal window is owned by the window it blocks, so the
// window manager keeps it above that window, whatever the user clicks.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace win::qt {

class ModalBlocker : public QObject {
public:
    // The blocker of the process, installed on the application at first use.
    static ModalBlocker& Instance();

    // A modal window opens (Push) and ends (Pop); they nest. It blocks the
    // window `owner` (its parent when nullptr) and that window's owners.
    void Push(QWidget* modal, QWidget* owner = nullptr);
    void Pop(QWidget* modal);
    // Input within `widget` (and windows opened from it) is never dropped.
    void Exempt(QWidget* widget);

    // Whether input to `target` is dropped now.
    bool IsBlocked(const QWidget* target) const;
    // The innermost modal window, nullptr when none is open.
    QWidget* Innermost() const;
    // Raises and activates the innermost modal window (after the user worked
    // in an exempt widget, the modal window is the active one again).
    void ReturnToModal() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ModalBlocker();
    bool IsExempt(const QWidget* target) const;

    struct Modal {
        QPointer<QWidget> window;
        QPointer<QWidget> owner;
    };
    std::vector<Modal> modals_;
    std::vector<QPointer<QWidget>> exempt_;
};

// Opens a modal window for the scope's life.
class ModalScope {
public:
    explicit ModalScope(QWidget* modal, QWidget* owner = nullptr) : modal_(modal) {
        ModalBlocker::Instance().Push(modal, owner);
    }
    ~ModalScope() { ModalBlocker::Instance().Pop(modal_); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    QWidget* modal_;
};

}  // namespace win::qt
