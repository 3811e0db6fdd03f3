// The machine's floppy drives in the drive bay, with stand-ins for the
// devices (a pipe, a file without read permission, a folder) and a sysfs of
// our own: the listing, the check and its messages, and the bay's menu,
// recent images, chooser folder and drops; the progress of long work.
#include <QDropEvent>
#include <QFile>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/win/frame_window.h"
#include "platform/win/qt/drive_bay.h"
#include "platform/win/qt/drive_bay_widget.h"
#include "platform/win/qt/floppy_devices.h"
#include "platform/win/qt/frame_window_widget.h"
#include "platform/win/qt/recent_images.h"
#include "platform/win/qt/udisks_unmount.h"
#include "platform/win/qt/work_progress.h"
#include "tests/platform/win/qt/screen_fixture.h"

namespace win::qt::testing {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// dev/: fd0 a pipe, fd1 a file nobody may read, fd2 and fd folders, fd0u1440
// a file (a format name, not a drive), plain.img a readable file; sys/block/:
// a USB floppy, a USB stick, a fixed disk, a partition and a loop device.
class StandIns {
public:
    StandIns() {
        EXPECT_TRUE(root_.isValid());
        const fs::path dev = Dev();
        fs::create_directories(dev / "fd");
        fs::create_directories(dev / "fd2");
        EXPECT_EQ(mkfifo((dev / "fd0").c_str(), 0600), 0);
        Write(dev / "fd1", "secret");
        fs::permissions(dev / "fd1", fs::perms::none);
        Write(dev / "fd0u1440", "");
        Write(dev / "plain.img", "floppy");
        const fs::path block = Sys() / "block";
        Write(block / "sdb" / "removable", "1\n");
        Write(block / "sdb" / "size", "2880\n");
        Write(block / "sdb" / "device" / "vendor", "TEAC    \n");
        Write(block / "sdb" / "device" / "model", "FD-05PUB        \n");
        Write(block / "sdc" / "removable", "1\n");
        Write(block / "sdc" / "size", "15974400\n");
        Write(block / "sda" / "removable", "0\n");
        Write(block / "sda" / "size", "2880\n");
        Write(block / "sdb1" / "removable", "1\n");
        Write(block / "sdb1" / "size", "2880\n");
        Write(block / "loop0" / "removable", "1\n");
        Write(block / "loop0" / "size", "2880\n");
        Write(Mounts(), "sysfs /sys sysfs rw 0 0\n");
    }
    ~StandIns() { fs::permissions(Dev() / "fd1", fs::perms::owner_all); }

    fs::path Root() const { return root_.path().toStdString(); }
    fs::path Dev() const { return Root() / "dev"; }
    fs::path Sys() const { return Root() / "sys"; }
    fs::path Mounts() const { return Root() / "mounts"; }
    DeviceFolders Folders() const { return {Dev().string(), Sys().string(), Mounts().string()}; }

private:
    QTemporaryDir root_;
};

TEST(FloppyDevicesTest, ListsTheBuiltInDrivesAndRemovableDevicesOfAFloppysSize) {
    StandIns standIns;
    const std::string dev = standIns.Dev().string();
    std::vector<std::pair<std::string, std::string>> listed;
    for (const FloppyDevice& device : ListFloppyDevices(standIns.Folders()))
        listed.emplace_back(device.path, device.description);
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{
                          {dev + "/fd0", "Floppy drive 0"},
                          {dev + "/fd1", "Floppy drive 1"},
                          {dev + "/sdb", "USB floppy drive TEAC FD-05PUB"}}));
    EXPECT_TRUE(ListFloppyDevices({"/nonexistent/dev", "/nonexistent/sys", "/nonexistent/mounts"}).empty());
}

TEST(FloppyDevicesTest, TheCheckNamesTheDeviceAndWhatIsWrong) {
    StandIns standIns;
    const std::string dev = standIns.Dev().string();
    struct Case {
        std::string path;
        bool usable;
        std::vector<std::string> said;
    };
    const bool root = geteuid() == 0;  // root reads every file
    const std::vector<Case> cases = {
        {dev + "/fd0", false, {dev + "/fd0 is not a floppy drive", "neither a block device nor an image file"}},
        {dev + "/fd2", false, {dev + "/fd2 is a folder"}},
        {dev + "/fd9", false, {dev + "/fd9 does not exist"}},
        {dev + "/fd1", root, root ? std::vector<std::string>{} :
                                    std::vector<std::string>{"You may not read " + dev + "/fd1 (permission denied)",
                                                             "sudo usermod -aG", "log in again"}},
        {dev + "/plain.img", true, {}},
    };
    for (const Case& c : cases) {
        const DeviceCheck check = CheckFloppyDevice(c.path, standIns.Folders());
        EXPECT_EQ(check.usable, c.usable) << c.path << ": " << check.problem;
        for (const std::string& part : c.said) EXPECT_NE(check.problem.find(part), std::string::npos) << check.problem;
        if (c.usable) {
            EXPECT_EQ(check.problem, "");
        }
    }

    // Mounted by the desktop (itself or one of its partitions): say where and how to unmount.
    for (const std::string& source : {dev + "/plain.img", dev + "/plain.img1"}) {
        Write(standIns.Mounts(), "sysfs /sys sysfs rw 0 0\n" + source + " /media/u/MY\\040DISK vfat rw 0 0\n");
        const DeviceCheck check = CheckFloppyDevice(dev + "/plain.img", standIns.Folders());
        EXPECT_FALSE(check.usable) << source;
        EXPECT_NE(check.problem.find("is mounted at /media/u/MY DISK"), std::string::npos) << check.problem;
        EXPECT_NE(check.problem.find("udisksctl unmount -b " + source), std::string::npos);
        // What the bay's offer to unmount works on.
        EXPECT_EQ(check.mountedSource, source);
        EXPECT_EQ(check.mountPoint, "/media/u/MY DISK");
    }
}

TEST(RecentImagesTest, NewestFirstAFewPerDriveAndKeptInAFile) {
    QTemporaryDir folder;
    const std::string file = folder.filePath("recent-images").toStdString();
    {
        RecentImages recent(file);
        for (int i = 0; i < 7; ++i) recent.Add('A', "/f/" + std::to_string(i) + ".img");
        recent.Add('A', "/f/3.img");  // again: to the front, once
        recent.Add('B', "/f/b.img");
        recent.Add('B', "relative.img");  // not a host path: ignored
        EXPECT_EQ(recent.Of('A'), (std::vector<std::string>{"/f/3.img", "/f/6.img", "/f/5.img", "/f/4.img", "/f/2.img"}));
    }
    RecentImages again(file);
    EXPECT_EQ(again.Of('A').front(), "/f/3.img");
    EXPECT_EQ(again.Of('B'), std::vector<std::string>{"/f/b.img"});
    EXPECT_TRUE(again.Of('C').empty());

    Write(file, "A /ok.img\nnonsense\nZ relative\n" + std::string(9000, 'x') + "\n\xff /bad.img\n");
    EXPECT_EQ(RecentImages(file).Of('A'), std::vector<std::string>{"/ok.img"}) << "damaged lines are passed over";
}

class BayFrame : public FrameWindow {
public:
    BayFrame() : FrameWindow("QtBayFrame", "Diskwright") {}
};

class ScreenDriveBayTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(frame_.Create("QTMENU", ShowState::Normal));
        widget_ = Backend().FrameWidgetOf(frame_);
        DriveBayHandlers handlers;
        handlers.drives = [this] {
            const std::string& target = drive_;
            return std::vector<DriveBayDrive>{
                {'A',
                 target.empty()                ? DriveBayDrive::Content::Empty
                 : target.find("/dev/") == 0   ? DriveBayDrive::Content::Device
                                               : DriveBayDrive::Content::Image,
                 target}};
        };
        handlers.insert = [this](char, const std::string& path) {
            inserted_.push_back(path);
            drive_ = path;
            return true;
        };
        handlers.imageFolder = Path("floppies");
        handlers.recentFile = Path("recent-images");
        fs::create_directories(handlers.imageFolder);
        SetDriveBayHandlers(handlers);
        Bay().SetDeviceFolders(standIns_.Folders());
        Settle();
    }
    void TearDown() override {
        frame_.Destroy();
        SetDriveBayHandlers({});
        ScreenFixture::TearDown();
    }
    std::string Path(const std::string& name) const { return folder_.filePath(QString::fromStdString(name)).toStdString(); }
    DriveBayWidget& Bay() { return widget_->DriveBay(); }

    QTemporaryDir folder_;
    StandIns standIns_;
    BayFrame frame_;
    FrameWindowWidget* widget_ = nullptr;
    std::string drive_;
    std::vector<std::string> inserted_;
};

TEST_F(ScreenDriveBayTest, TheMenuListsTheFloppyDrivesAndAnUnusableOneIsExplained) {
    QMenu* menu = Bay().MenuOf('A');
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    const QString dev = QString::fromStdString(standIns_.Dev().string());
    EXPECT_TRUE(texts.contains(QStringLiteral("Floppy drive 0 (%1/fd0)").arg(dev))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("USB floppy drive TEAC FD-05PUB (%1/sdb)").arg(dev)));

    QString problem;
    EXPECT_FALSE(Bay().InsertDevice('A', dev + "/fd0", &problem));
    EXPECT_TRUE(problem.contains(dev + "/fd0 is not a floppy drive")) << problem.toStdString();
    EXPECT_FALSE(Bay().InsertDevice('A', dev + "/fd2", &problem));
    EXPECT_TRUE(problem.contains("is a folder"));
    EXPECT_FALSE(Bay().InsertImage('A', dev + "/fd2", &problem)) << "a folder would make the drive a hard disk";
    EXPECT_TRUE(inserted_.empty());
    EXPECT_EQ(Bay().ButtonText('A'), QStringLiteral("A:  (empty)"));
}

// A floppy drive the desktop mounted, chosen from the menu: the bay offers to
// unmount it, naming the device, the mount point and the drive; declined,
// nothing changes. A picture of the offer goes with the other screenshots.
TEST_F(ScreenDriveBayTest, AMountedFloppyDriveIsOfferedToBeUnmounted) {
    const QString dev = QString::fromStdString(standIns_.Dev().string());
    Write(standIns_.Dev() / "sdb", "floppy");
    Write(standIns_.Mounts(), "sysfs /sys sysfs rw 0 0\n" + standIns_.Dev().string() +
                                  "/sdb /media/u/MY\\040DISK vfat rw 0 0\n");
    QMenu* menu = Bay().MenuOf('A');
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QAction* usbFloppy = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("USB floppy drive TEAC FD-05PUB (%1/sdb)").arg(dev)) usbFloppy = action;
    }
    ASSERT_NE(usbFloppy, nullptr);

    const std::string folder = std::string(DW_SCREENSHOT_FOLDER) + (qApp->devicePixelRatio() > 1 ? "/2x" : "");
    fs::create_directories(folder);
    const QString picture = QString::fromStdString(folder + "/BAY-unmount-offer.png");
    QString offer;
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible()) continue;
            offer = box->text();
            EXPECT_TRUE(box->grab().save(picture, "PNG"));
            EXPECT_TRUE(qobject_cast<QPushButton*>(box->button(QMessageBox::Yes))->isDefault()) << "Yes, as in the program's own boxes";
            box->button(QMessageBox::No)->click();
        }
    });
    usbFloppy->trigger();
    EXPECT_TRUE(offer.contains(dev + "/sdb is mounted at /media/u/MY DISK")) << offer.toStdString();
    EXPECT_TRUE(offer.contains("drive A: cannot use it")) << offer.toStdString();
    EXPECT_TRUE(fs::exists(picture.toStdString()));
    EXPECT_TRUE(inserted_.empty());
    EXPECT_EQ(Bay().ButtonText('A'), QStringLiteral("A:  (empty)"));
}

TEST_F(ScreenDriveBayTest, TheChooserOpensWhereTheDrivesLastImageWasAndRecentImagesAreOffered) {
    EXPECT_EQ(Bay().ChooserFolder('A').toStdString(), Path("floppies")) << "the sample's folder the first time";
    fs::create_directories(Path("games"));
    Write(Path("games/chess.img"), "x");
    Write(Path("games/go.img"), "x");
    EXPECT_TRUE(Bay().InsertImage('A', QString::fromStdString(Path("games/chess.img"))));
    EXPECT_TRUE(Bay().InsertImage('A', QString::fromStdString(Path("games/go.img"))));
    EXPECT_EQ(Bay().ChooserFolder('A').toStdString(), Path("games"));
    EXPECT_EQ(Bay().RecentOf('A'), (std::vector<std::string>{Path("games/go.img"), Path("games/chess.img")}));
    EXPECT_EQ(RecentImages(Path("recent-images")).Of('A').size(), 2u) << "kept for the next start";

    QMenu* menu = Bay().MenuOf('A');
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QAction* chess = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("&2 chess.img")) chess = action;
    }
    ASSERT_NE(chess, nullptr);
    chess->trigger();
    EXPECT_EQ(inserted_.back(), Path("games/chess.img"));
    EXPECT_EQ(Bay().ButtonText('A'), QStringLiteral("A:  chess.img"));
}

TEST_F(ScreenDriveBayTest, ADriveLinkChangedOutsideTheBayShowsAtOnce) {
    const fs::path links = Path("dosdevices");
    fs::create_directories(links);
    Write(Path("letters.img"), "x");
    DriveBayHandlers handlers = CurrentDriveBayHandlers();
    handlers.driveFolder = links.string();
    handlers.drives = [links] {
        std::error_code error;
        const fs::path target = fs::read_symlink(links / "a:", error);
        return std::vector<DriveBayDrive>{
            {'A', error ? DriveBayDrive::Content::Empty : DriveBayDrive::Content::Image, error ? "" : target.string()}};
    };
    SetDriveBayHandlers(handlers);
    Settle();
    EXPECT_EQ(Bay().ButtonText('A'), QStringLiteral("A:  (empty)"));
    // As the README suggests for putting a disk in from a terminal.
    fs::create_symlink(Path("letters.img"), links / "a:");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Bay().ButtonText('A') == QStringLiteral("A:  letters.img"); }, 5000))
        << Bay().ButtonText('A').toStdString();
}

TEST(UDisksUnmountTest, ADeviceThatCannotBeUnmountedIsRefusedWithTheReason) {
    const UnmountOutcome outcome = UnmountThroughUDisks("/dev/diskwright-no-such-floppy");
    EXPECT_FALSE(outcome.unmounted);
    EXPECT_FALSE(outcome.problem.empty());
}

TEST_F(ScreenDriveBayTest, AnImageDroppedOntoADriveIsInserted) {
    Write(Path("letters.img"), "x");
    Settle();
    QWidget* button = Bay().findChild<QWidget*>(QStringLiteral("drive-A"));
    ASSERT_NE(button, nullptr);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Path("letters.img")))});
    const QPointF over = button->geometry().center();
    QDragEnterEvent enter(over.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Bay(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Bay(), &drop);
    EXPECT_EQ(inserted_, std::vector<std::string>{Path("letters.img")});

    QMimeData folder;
    folder.setUrls({QUrl::fromLocalFile(QString::fromStdString(Path("floppies")))});
    QDragEnterEvent refused(over.toPoint(), Qt::CopyAction, &folder, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Bay(), &refused);
    EXPECT_FALSE(refused.isAccepted()) << "a folder is no image";
}

TEST_F(ScreenDriveBayTest, LongWorkShowsItsProgressInTheBayAndShortWorkNothing) {
    ShowWorkProgress("A:\\GAMES", 12);
    EXPECT_EQ(Bay().ProgressText(), QString()) << "not within the first half second";
    EndWorkProgress();

    SetWorkProgressDelay(0);
    ShowWorkProgress("A:\\", 0);
    EXPECT_EQ(Bay().ProgressText(), QStringLiteral("Reading A:\\  (0 files found)"));
    EndWorkProgress();
    EXPECT_EQ(Bay().ProgressText(), QString()) << "gone at the end";
    SetWorkProgressDelay(500);
}

}  // namespace
}  // namespace win::qt::testing
