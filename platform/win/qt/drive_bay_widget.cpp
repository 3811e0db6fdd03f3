#include "platform/win/qt/drive_bay_widget.h"

#include <QDir>
#include <optional>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "platform/win/qt/drive_bay.h"
#include "platform/win/qt/modal_blocker.h"
#include "platform/win/qt/recent_images.h"
#include "platform/win/qt/screen_backend.h"
#include "platform/win/qt/udisks_unmount.h"

namespace win::qt {
namespace {

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

QString Describe(const DriveBayDrive& drive) {
    const QString letter = QString(QChar::fromLatin1(drive.letter)) + QStringLiteral(":  ");
    switch (drive.content) {
    case DriveBayDrive::Content::Empty: return letter + QStringLiteral("(empty)");
    case DriveBayDrive::Content::Image: return letter + QFileInfo(FromLocal(drive.target)).fileName();
    case DriveBayDrive::Content::Device: return letter + FromLocal(drive.target);
    }
    return letter;
}

QString DriveName(char letter) { return QStringLiteral("drive-%1").arg(QChar::fromLatin1(letter)); }

std::optional<DriveBayDrive> FindDrive(char letter) {
    const DriveBayHandlers& handlers = CurrentDriveBayHandlers();
    if (!handlers.drives) return std::nullopt;
    for (const DriveBayDrive& drive : handlers.drives()) {
        if (drive.letter == letter) return drive;
    }
    return std::nullopt;
}

}  // namespace

DriveBayWidget::DriveBayWidget(QWidget* parent)
    : QFrame(parent), layout_(new QHBoxLayout(this)), progress_(new QLabel(this)),
      driveFolderWatcher_(new QFileSystemWatcher(this)) {
    connect(driveFolderWatcher_, &QFileSystemWatcher::directoryChanged, this, [this] { DriveFolderChanged(); });
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAcceptDrops(true);
    layout_->setContentsMargins(4, 2, 4, 2);
    layout_->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Drives:"), this);
    layout_->addWidget(title);
    layout_->addStretch(1);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setVisible(false);
    layout_->addWidget(progress_);
    setVisible(false);
}

DriveBayWidget::~DriveBayWidget() = default;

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
        button->setObjectName(DriveName(letter));
        button->setText(Describe(drive));
        button->setToolTip(drive.target.empty() ? QStringLiteral("No disk in drive %1: (drop an image file here)")
                                                      .arg(QChar::fromLatin1(letter))
                                                : FromLocal(drive.target));
        button->setIcon(floppy);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        auto* menu = new QMenu(button);
        // Built as it opens, so that the floppy drives plugged in since show.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, letter] { BuildMenu(*menu, letter); });
        BuildMenu(*menu, letter);
        button->setMenu(menu);
        layout_->insertWidget(position++, button);
        buttons_.push_back(button);
    }
    setVisible(!buttons_.empty());
    WatchDriveFolder();
}

void DriveBayWidget::WatchDriveFolder() {
    const QString folder = FromLocal(CurrentDriveBayHandlers().driveFolder);
    const QStringList watched = driveFolderWatcher_->directories();
    if (watched.size() == 1 && watched.front() == folder) return;
    if (!watched.isEmpty()) driveFolderWatcher_->removePaths(watched);
    if (!folder.isEmpty()) driveFolderWatcher_->addPath(folder);
}

void DriveBayWidget::DriveFolderChanged() {
    // Not under an open menu, whose button the refresh would take away.
    if (QApplication::activePopupWidget() != nullptr) {
        QTimer::singleShot(250, this, [this] { DriveFolderChanged(); });
        return;
    }
    Refresh();
}

void DriveBayWidget::BuildMenu(QMenu& menu, char letter) {
    menu.clear();
    const std::optional<DriveBayDrive> drive = FindDrive(letter);
    menu.addAction(QStringLiteral("&Insert Disk Image..."), this, [this, letter] { ChooseImage(letter); });
    const std::vector<std::string> recent = RecentOf(letter);
    if (!recent.empty()) {
        menu.addSeparator();
        int number = 1;
        for (const std::string& image : recent) {
            const QString path = FromLocal(image);
            QAction* action = menu.addAction(QStringLiteral("&%1 %2").arg(number++).arg(QFileInfo(path).fileName()),
                                             this, [this, letter, path] { InsertOrExplain(letter, path, false); });
            action->setToolTip(path);
            action->setStatusTip(path);
        }
    }
    const std::vector<FloppyDevice> devices = ListFloppyDevices(deviceFolders_);
    if (!devices.empty()) {
        menu.addSeparator();
        for (const FloppyDevice& device : devices) {
            const QString path = FromLocal(device.path);
            menu.addAction(QStringLiteral("%1 (%2)").arg(FromLocal(device.description), path), this,
                           [this, letter, path] { InsertOrExplain(letter, path, true); });
        }
    }
    menu.addSeparator();
    QAction* eject = menu.addAction(QStringLiteral("&Eject"), this, [this, letter] { Eject(letter); });
    eject->setEnabled(drive && drive->content != DriveBayDrive::Content::Empty);
}

void DriveBayWidget::ShowProgress(const QString& text) {
    progress_->setText(text);
    progress_->setVisible(!text.isEmpty());
    if (isVisible()) repaint();
}

QString DriveBayWidget::ProgressText() const { return progress_->isVisible() ? progress_->text() : QString(); }

QMenu* DriveBayWidget::MenuOf(char letter) const {
    for (const QToolButton* button : buttons_) {
        if (button->objectName() == DriveName(letter)) return button->menu();
    }
    return nullptr;
}

QString DriveBayWidget::ButtonText(char letter) const {
    for (const QToolButton* button : buttons_) {
        if (button->objectName() == DriveName(letter)) return button->text();
    }
    return QString();
}

RecentImages& DriveBayWidget::Recent() const {
    const std::string& file = CurrentDriveBayHandlers().recentFile;
    if (!recent_ || file != recentFile_) {
        recent_ = std::make_unique<RecentImages>(file);
        recentFile_ = file;
    }
    return *recent_;
}

std::vector<std::string> DriveBayWidget::RecentOf(char letter) const { return Recent().Of(letter); }

QString DriveBayWidget::ChooserFolder(char letter) const {
    // The folder of the drive's last image, else of the image in it, else
    // the folder the program names (the sample floppy's), else home.
    std::vector<std::string> candidates = RecentOf(letter);
    if (const auto drive = FindDrive(letter); drive && drive->content == DriveBayDrive::Content::Image)
        candidates.push_back(drive->target);
    for (const std::string& image : candidates) {
        const QString folder = QFileInfo(FromLocal(image)).absolutePath();
        if (QFileInfo(folder).isDir()) return folder;
    }
    const QString named = FromLocal(CurrentDriveBayHandlers().imageFolder);
    if (!named.isEmpty() && QFileInfo(named).isDir()) return named;
    return QDir::homePath();
}

void DriveBayWidget::ChooseImage(char letter) {
    QString path;
    {
        // The chooser runs a loop of its own inside a menu's handler.
        UserInputScope scope;
        path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Insert a Disk Image into Drive %1:").arg(QChar::fromLatin1(letter)),
            ChooserFolder(letter), QStringLiteral("Disk images (*.img *.ima *.vfd *.flp *.dsk *.imd *.td0 *.cqm *.IMG *.IMA *.VFD *.FLP *.DSK *.IMD *.TD0 *.CQM);;All files (*)"));
    }
    if (path.isEmpty()) {
        ModalBlocker::Instance().ReturnToModal();
        return;
    }
    InsertOrExplain(letter, path, false);
}

void DriveBayWidget::InsertOrExplain(char letter, const QString& path, bool device) {
    QString problem;
    DeviceCheck refused;
    bool done = device ? InsertDevice(letter, path, &problem, &refused) : InsertImage(letter, path, &problem);
    if (!done && !refused.mountedSource.empty()) done = UnmountAndInsert(letter, path, refused, problem);
    if (!done && !problem.isEmpty()) {
        UserInputScope scope;
        QMessageBox::warning(this, QStringLiteral("Drive %1:").arg(QChar::fromLatin1(letter)), problem);
        ModalBlocker::Instance().ReturnToModal();
    }
}

bool DriveBayWidget::InsertImage(char letter, const QString& hostPath, QString* problem) {
    const QFileInfo file(hostPath);
    if (!file.isFile()) {
        if (problem) {
            *problem = file.exists() ? QStringLiteral("%1 is not a disk image file.").arg(hostPath)
                                     : QStringLiteral("%1 is not there any more.").arg(hostPath);
        }
        return false;
    }
    const QString absolute = file.absoluteFilePath();
    if (!Insert(letter, absolute.toLocal8Bit().toStdString())) {
        if (problem) *problem = QStringLiteral("Drive %1: could not take %2.").arg(QChar::fromLatin1(letter)).arg(absolute);
        return false;
    }
    Recent().Add(letter, absolute.toLocal8Bit().toStdString());
    return true;
}

bool DriveBayWidget::UnmountAndInsert(char letter, const QString& devicePath, const DeviceCheck& refused,
                                      QString& problem) {
    const QString title = QStringLiteral("Drive %1:").arg(QChar::fromLatin1(letter));
    const QString source = FromLocal(refused.mountedSource);
    const QString mountPoint = FromLocal(refused.mountPoint);
    QMessageBox::StandardButton answer = QMessageBox::No;
    {
        UserInputScope scope;
        answer = QMessageBox::question(this, title,
                                       QStringLiteral("%1 is mounted at %2 (the desktop mounts a floppy when it is "
                                                      "inserted), so drive %3: cannot use it.\n\nUnmount it now, as "
                                                      "the desktop's disk tools do?")
                                           .arg(source, mountPoint, QChar::fromLatin1(letter)));
    }
    ModalBlocker::Instance().ReturnToModal();
    problem.clear();
    if (answer != QMessageBox::Yes) return false;
    const UnmountOutcome outcome = UnmountThroughUDisks(refused.mountedSource);
    if (!outcome.unmounted) {
        problem = QStringLiteral("Could not unmount %1: %2.\nUnmount it in the file manager, or with\n    udisksctl "
                                 "unmount -b %1")
                      .arg(source, FromLocal(outcome.problem));
        return false;
    }
    if (!InsertDevice(letter, devicePath, &problem)) {
        problem = QStringLiteral("Unmounted %1 from %2, but %3").arg(source, mountPoint, problem);
        return false;
    }
    {
        UserInputScope scope;
        QMessageBox::information(this, title,
                                 QStringLiteral("Unmounted %1 from %2. Drive %3: now holds %4.")
                                     .arg(source, mountPoint, QChar::fromLatin1(letter), devicePath));
    }
    ModalBlocker::Instance().ReturnToModal();
    return true;
}

bool DriveBayWidget::InsertDevice(char letter, const QString& devicePath, QString* problem, DeviceCheck* refused) {
    const std::string path = devicePath.toLocal8Bit().toStdString();
    const DeviceCheck check = CheckFloppyDevice(path, deviceFolders_);
    if (!check.usable) {
        if (problem) *problem = FromLocal(check.problem);
        if (refused) *refused = check;
        return false;
    }
    if (!Insert(letter, path)) {
        if (problem) *problem = QStringLiteral("Drive %1: could not take %2.").arg(QChar::fromLatin1(letter)).arg(devicePath);
        return false;
    }
    return true;
}

bool DriveBayWidget::Insert(char letter, const std::string& path) {
    const DriveBayHandlers& handlers = CurrentDriveBayHandlers();
    if (!handlers.insert) return false;
    bool done = false;
    {
        UserInputScope scope;
        done = handlers.insert(letter, path);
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

char DriveBayWidget::LetterAt(const QPoint& position) const {
    for (const QToolButton* button : buttons_) {
        if (button->geometry().contains(position)) return button->objectName().back().toLatin1();
    }
    return 0;
}

QString DriveBayWidget::DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return QString();
    const QUrl url = data->urls().front();
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile() ? url.toLocalFile() : QString();
}

void DriveBayWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void DriveBayWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (LetterAt(event->position().toPoint()) != 0 && !DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void DriveBayWidget::dropEvent(QDropEvent* event) {
    const char letter = LetterAt(event->position().toPoint());
    const QString path = DroppedFile(event->mimeData());
    if (letter == 0 || path.isEmpty()) return;
    event->acceptProposedAction();
    InsertOrExplain(letter, path, false);
}

}  // namespace win::qt
