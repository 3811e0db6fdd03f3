#pragma once
// The drive bay's widget (see drive_bay.h): a strip at the foot of the main
// window with one button per removable drive. A button shows the drive's
// letter and what is in it; its menu offers Insert (choose an image file),
// the drive's recent images, the machine's floppy drives and Eject. An image
// file dropped onto a button is inserted into that drive. A drive's link
// changed outside the bay shows at once.

#include <QFrame>
#include <QString>
#include <memory>
#include <vector>

#include "platform/win/qt/floppy_devices.h"

class QFileSystemWatcher;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMimeData;
class QToolButton;

namespace win::qt {

class RecentImages;

class DriveBayWidget : public QFrame {
public:
    explicit DriveBayWidget(QWidget* parent);
    ~DriveBayWidget() override;

    // Asks the handlers for the drives and shows them; hides the bay when
    // there are no handlers or no drives.
    void Refresh();

    // The text of a drive's button ("A:  letters.img"), for tests.
    QString ButtonText(char letter) const;
    // The folder the chooser opens in for a drive.
    QString ChooserFolder(char letter) const;
    // The recent images of a drive, newest first.
    std::vector<std::string> RecentOf(char letter) const;
    // Where the listing and the check of floppy drives look (tests).
    void SetDeviceFolders(const DeviceFolders& folders) { deviceFolders_ = folders; }
    // The menu of a drive's button (tests); nullptr when there is no such drive.
    QMenu* MenuOf(char letter) const;
    // Shows the progress of long work at the right ("" takes it away),
    // painted at once (work_progress.h).
    void ShowProgress(const QString& text);
    QString ProgressText() const;

    // What the buttons' menus do, callable directly (tests). An image must
    // be a file; a device must pass the check. On refusal `problem` (when
    // given) says why, and nothing changes.
    bool InsertImage(char letter, const QString& hostPath, QString* problem = nullptr);
    // A device the desktop mounted is refused with `refused` saying where.
    bool InsertDevice(char letter, const QString& devicePath, QString* problem = nullptr,
                      DeviceCheck* refused = nullptr);
    bool Eject(char letter);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenu(QMenu& menu, char letter);
    void ChooseImage(char letter);
    // Inserts, or shows the reason it could not.
    void InsertOrExplain(char letter, const QString& path, bool device);
    // Offers to unmount a device the desktop mounted and inserts it then;
    // says what it did. False with `problem` set (or empty when the user
    // declined) when the device is not inserted.
    bool UnmountAndInsert(char letter, const QString& devicePath, const DeviceCheck& refused, QString& problem);
    // Watches the drives' folder the handlers name.
    void WatchDriveFolder();
    void DriveFolderChanged();
    bool Insert(char letter, const std::string& path);
    // The drive whose button is at `position`, 0 when none; the local image
    // file a drag carries, "" when none.
    char LetterAt(const QPoint& position) const;
    static QString DroppedFile(const QMimeData* data);
    RecentImages& Recent() const;

    QHBoxLayout* layout_;
    QLabel* progress_;
    QFileSystemWatcher* driveFolderWatcher_;
    std::vector<QToolButton*> buttons_;
    DeviceFolders deviceFolders_;
    mutable std::unique_ptr<RecentImages> recent_;
    mutable std::string recentFile_;
};

}  // namespace win::qt
