// Builds every dialog template of the program's resources and the main
// window on the offscreen screen and saves a picture of each into the build
// folder's screenshots/ (DW_SCREENSHOT_FOLDER), for a person to look at; on
// a screen scaled 2x (QT_SCALE_FACTOR=2) into screenshots/2x/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <string>

#include "platform/win/dialog.h"
#include "platform/win/frame_window.h"
#include "platform/win/message_box.h"
#include "platform/win/list_box.h"
#include "platform/win/qt/dialog_widget.h"
#include "platform/win/qt/drive_bay.h"
#include "platform/win/qt/message_box_window.h"
#include "platform/win/qt/qt_backend.h"
#include "platform/win/qt/screen_backend.h"
#include "platform/win/qt/window_image.h"
#include "platform/win/qt/window_picture.h"
#include "platform/win/resources.h"
#include "resources/embedded_resources.h"

namespace win::qt::testing {
namespace {

std::string Folder() {
    const std::string folder = std::string(DW_SCREENSHOT_FOLDER) + (qApp->devicePixelRatio() > 1 ? "/2x" : "");
    std::filesystem::create_directories(folder);
    return folder;
}

void Settle() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
        ScreenBackend::Instance()->Pump();
    }
}

// A main window painted the way the catalogue's tree is: bitmaps of the
// resources in an indented column with their names beside them.
class PictureFrame : public FrameWindow {
public:
    PictureFrame() : FrameWindow("DiskWrgt", "Diskwright") {}

    void Paint(DeviceContext& dc, const Rect&) override {
        int top = 9;
        int level = 0;
        for (const auto& [name, image] : Resources::Instance().All().images) {
            if (image.kind != ImageKind::Bitmap) continue;
            const Bitmap bitmap = LoadBitmap(name);
            const int left = 10 + 24 * level;
            dc.DrawBitmap(bitmap, {left, top});
            const TextMetrics metrics = dc.GetTextMetrics();
            dc.TextOut({left + bitmap.Dimensions().width + 4, top + (25 - metrics.height) / 2}, name);
            top += 34;
            level = (level + 1) % 4;
            if (top > 400) break;
        }
        if (top == 9) dc.TextOut({10, 9}, "(the resources hold no bitmaps yet)");
    }
};

// The icon a template's window class shows, as the program gives it: the
// View Disk variants show their disk ("VIEWVOLBLACK3DLG", "VVGTHREE" show
// "VOLBLACK3IN", "VOLGREEN3IN"), every other window the program's icon.
std::string IconOfTemplate(const std::string& name) {
    static const std::pair<const char*, const char*> kColours[] = {
        {"BLACK", "VOLBLACK"}, {"GREEN", "VOLGREEN"}, {"BLUE", "VOLBLUE"}, {"YELLOW", "VOLYELLOW"}, {"RED", "VOLRED"}};
    if (name == "VVGTHREE") return "VOLGREEN3IN";
    if (name.rfind("VIEWVOL", 0) == 0) {
        for (const auto& [colour, icon] : kColours) {
            const std::size_t at = name.find(colour);
            if (at != std::string::npos && at + std::string(colour).size() < name.size())
                return std::string(icon) + name[at + std::string(colour).size()] + "IN";
        }
    }
    return "AAADWICON";
}

class ScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Install();
        const auto error = resources::InstallEmbedded();
        ASSERT_FALSE(error) << *error;
        GetWindowClass("DiskWrgt").iconName = "AAADWICON";
        for (const auto& [name, source] : Resources::Instance().All().dialogs) {
            if (!source.className.empty()) GetWindowClass(source.className).iconName = IconOfTemplate(name);
        }
    }
};

TEST_F(ScreenshotTest, EveryDialogTemplate) {
    PictureFrame frame;
    ASSERT_TRUE(frame.Create("DWMAIN", ShowState::Normal));
    const auto& dialogs = Resources::Instance().All().dialogs;
    EXPECT_FALSE(dialogs.empty());
    for (const auto& [name, source] : dialogs) {
        Dialog dialog(&frame, name);
        ASSERT_TRUE(dialog.Create()) << name;
        Settle();
        const std::string path = Folder() + "/" + name + ".png";
        EXPECT_TRUE(SaveWindowImage(dialog, path)) << path;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        dialog.Destroy();
        Settle();
    }
    frame.Destroy();
}

// Every template holding a list box, made larger by the user: the list grows,
// the controls right of it and below it follow the edges.
TEST_F(ScreenshotTest, ResizedDialogsWithAList) {
    PictureFrame frame;
    ASSERT_TRUE(frame.Create("DWMAIN", ShowState::Normal));
    int resized = 0;
    for (const auto& [name, source] : Resources::Instance().All().dialogs) {
        Dialog dialog(&frame, name);
        ASSERT_TRUE(dialog.Create()) << name;
        DialogWidget* widget = ScreenBackend::Instance()->DialogWidgetOf(dialog);
        ASSERT_NE(widget, nullptr);
        if (widget->IsResizable()) {
            for (const auto& control : dialog.Controls()) {
                auto* list = dynamic_cast<ListBox*>(control.get());
                for (int line = 0; list && line < 60; ++line) list->AddString("LINE" + std::to_string(line) + ".TXT");
            }
            widget->resize(widget->size() * 3 / 2);
            Settle();
            const std::string path = Folder() + "/" + name + "-resized.png";
            EXPECT_TRUE(SaveWindowImage(dialog, path)) << path;
            ++resized;
        }
        dialog.Destroy();
        Settle();
    }
    EXPECT_GT(resized, 0);
    frame.Destroy();
}

TEST_F(ScreenshotTest, MainWindowWithMenuAndDriveBay) {
    PictureFrame frame;
    ASSERT_TRUE(frame.Create("DWMAIN", ShowState::Normal));
    frame.SetScrollRange(0, 10);
    DriveBayHandlers handlers;
    handlers.drives = [] {
        return std::vector<DriveBayDrive>{{'A', DriveBayDrive::Content::Image, "/home/u/floppies/letters.img"},
                                          {'B', DriveBayDrive::Content::Empty, ""}};
    };
    SetDriveBayHandlers(handlers);
    frame.Invalidate(true);
    Settle();
    const std::string path = Folder() + "/MAIN.png";
    EXPECT_TRUE(SaveWindowImage(frame, path));
    SetDriveBayHandlers({});
    frame.Destroy();
}

TEST_F(ScreenshotTest, MessageBoxes) {
    struct Case {
        BoxIcon icon;
        BoxButtons buttons;
        const char* text;
        const char* file;
    };
    const Case cases[] = {
        {BoxIcon::Stop, BoxButtons::RetryCancel, "Please provide a name for the new library.", "BOX-stop"},
        {BoxIcon::Exclamation, BoxButtons::OkCancel,
         "Please confirm the deletion of the Box, Games\nand everything it holds.", "BOX-exclamation"},
        {BoxIcon::Question, BoxButtons::YesNo, "Mailed repository! Do you want to delete mailed repositories?",
         "BOX-question"},
        {BoxIcon::Information, BoxButtons::Ok, "Diskwright's data files have been backed up.", "BOX-information"},
        {BoxIcon::Information, BoxButtons::Ok,
         "Recorded: 2\nAlready recorded, skipped: 0\nSkipped:\nBLANK.IMG: no DOS label\nSHAREWARE 07.IMG: not a FAT floppy",
         "BOX-record-images-summary"},
        {BoxIcon::Question, BoxButtons::YesNo, "C:\\DISKWRT\\DWEXPORT.CSV already exists.\nDo you want to replace it?",
         "BOX-export-replace"},
    };
    for (const Case& c : cases) {
        const std::string path = Folder() + "/" + c.file + ".png";
        const ButtonChoice first = ChoicesOf(c.buttons).front();
        QTimer::singleShot(0, [path, first] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = dynamic_cast<MessageBoxWindow*>(widget);
                if (!box || !box->isVisible() || box->Choice()) continue;
                EXPECT_TRUE(WindowPicture(*box).save(QString::fromStdString(path), "PNG"));
                box->ButtonFor(first)->click();
            }
        });
        MessageBox(NoWindow, c.text, "Diskwright", c.buttons, c.icon);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
}

}  // namespace
}  // namespace win::qt::testing
