#pragma once
// The drive bay's widget (see drive_bay.h): a strip at the foot of the main
// window with one button per removable drive. A button shows the drive's
// letter and what is in it; its menu offers Insert (choose an image file)
// and Eject.

#include <QFrame>
#include <QString>
#include <vector>

class QHBoxLayout;
class QToolButton;

namespace win::qt {

class DriveBayWidget : public QFrame {
public:
    explicit DriveBayWidget(QWidget* parent);

    // Asks the handlers for the drives and shows them; hides the bay when
    // there are no handlers or no drives.
    void Refresh();

    // The text of a drive's button ("A:  letters.img"), for tests.
    QString ButtonText(char letter) const;
    // What the buttons' menus do, callable directly (tests).
    bool InsertImage(char letter, const QString& hostPath);
    bool Eject(char letter);

private:
    void ChooseImage(char letter);

    QHBoxLayout* layout_;
    std::vector<QToolButton*> buttons_;
    QString lastDirectory_;
};

}  // namespace win::qt
