#include "platform/win/qt/drive_bay_widget.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "platform/win/qt/drive_bay.h"
#include "platform/win/qt/modal_blocker.h"
#include "platform/win/qt/screen_backend.h"

namespace win::qt {
namespace {

QString Describe(const DriveBayDrive& drive) {
    const QString letter = QString(QChar::fromLatin1(drive.letter)) + QStringLiteral(":  ");
    switch (drive.content) {
    case DriveBayDrive::Content::Empty: return letter + QStringLiteral("(empty)");
    case DriveBayDrive::Content::Image:
        return letter + QFileInfo(QString::fromLocal8Bit(drive.target.c_str())).fileName();
    case DriveBayDrive::Content::Device: return letter + QString::fromLocal8Bit(drive.target.c_str());
    }
    return letter;
}

}  // namespace

DriveBayWidget::DriveBayWidget(QWidget* parent) : QFrame(parent), layout_(new QHBoxLayout(this)) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    layout_->setContentsMargins(4, 2, 4, 2);
    layout_->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Drives:"), this);
    layout_->addWidget(title);
    layout_->addStretch(1);
    setVisible(false);
}

void DriveBayWidget::Refresh() {
    for (QToolButton* button : buttons_) {
        layout_->removeWidget(button);
        button->deleteLater();
    }
    buttons_.clear();
    const DriveBayHandlers& handlers = CurrentDriveBayHandlers();
    std::vector<DriveBayDrive> drives;
    if (handlers.drives) drives = handlers.drives();
    if (drives.size() > 26) drives.resize(26);
    const QIcon floppy = style()->standardIcon(QStyle::SP_DriveFDIcon);
    int position = 1;
    for (const DriveBayDrive& drive : drives) {
        const char letter = drive.letter;
        if (letter < 'A' || letter > 'Z') continue;
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("drive-%1").arg(QChar::fromLatin1(letter)));
        button->setText(Describe(drive));
        button->setToolTip(drive.target.empty() ? QStringLiteral("No disk in drive %1:").arg(QChar::fromLatin1(letter))
                                                : QString::fromLocal8Bit(drive.target.c_str()));
        button->setIcon(floppy);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        auto* menu = new QMenu(button);
        menu->addAction(QStringLiteral("&Insert Disk Image..."), this, [this, letter] { ChooseImage(letter); });
        QAction* eject = menu->addAction(QStringLiteral("&Eject"), this, [this, letter] { Eject(letter); });
        eject->setEnabled(drive.content != DriveBayDrive::Content::Empty);
        button->setMenu(menu);
        layout_->insertWidget(position++, button);
        buttons_.push_back(button);
    }
    setVisible(!buttons_.empty());
}

QString DriveBayWidget::ButtonText(char letter) const {
    const QString name = QStringLiteral("drive-%1").arg(QChar::fromLatin1(letter));
    for (const QToolButton* button : buttons_) {
        if (button->objectName() == name) return button->text();
    }
    return QString();
}

void DriveBayWidget::ChooseImage(char letter) {
    // The chooser runs a loop of its own inside a menu's handler.
    UserInputScope scope;
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Insert a Disk Image into Drive %1:").arg(QChar::fromLatin1(letter)), lastDirectory_,
        QStringLiteral("Disk images (*.img *.ima *.dsk *.vfd *.flp);;All files (*)"));
    if (path.isEmpty()) return;
    lastDirectory_ = QFileInfo(path).absolutePath();
    InsertImage(letter, path);
}

bool DriveBayWidget::InsertImage(char letter, const QString& hostPath) {
    const DriveBayHandlers& handlers = CurrentDriveBayHandlers();
    if (!handlers.insert) return false;
    bool done = false;
    {
        UserInputScope scope;
        done = handlers.insert(letter, hostPath.toLocal8Bit().toStdString());
    }
    Refresh();
    ModalBlocker::Instance().ReturnToModal();
    return done;
}

bool DriveBayWidget::Eject(char letter) {
    const DriveBayHandlers& handlers = CurrentDriveBayHandlers();
    if (!handlers.eject) return false;
    bool done = false;
    {
        UserInputScope scope;
        done = handlers.eject(letter);
    }
    Refresh();
    ModalBlocker::Instance().ReturnToModal();
    return done;
}

}  // namespace win::qt
