// Every dialog template of the program's resources, laid out on the screen
// with the desktop's font: the texts fit their controls, the controls stay
// inside the dialog, and nothing that shows covers another control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/combo_box.h"
#include "platform/win/dialog.h"
#include "platform/win/frame_window.h"
#include "platform/win/qt/control_presenter.h"
#include "platform/win/qt/dialog_widget.h"
#include "platform/win/qt/group_box_frame.h"
#include "platform/win/qt/qt_backend.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/screen_backend.h"
#include "platform/win/qt/static_presenter.h"
#include "platform/win/qt/window_image.h"
#include "platform/win/resources.h"
#include "resources/embedded_resources.h"

namespace win::qt::testing {
namespace {

std::string Describe(const Control& control) {
    return "control " + std::to_string(control.Id()) + " \"" + control.Text() + "\"";
}

// What of a control's text the user cannot read in its widget, or "".
std::string CutText(const Control& control, QWidget& widget) {
    const QString text = WithoutMnemonic(ToQString(control.Text()));
    if (text.isEmpty()) return "";
    const QFontMetrics metrics = widget.fontMetrics();
    const QSize room = widget.size();
    if (auto* frame = dynamic_cast<GroupBoxFrame*>(&widget)) return frame->ShownTitle() == text ? "" : "group-box title cut";
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (!label->pixmap().isNull()) return "";
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000),
                                                  Qt::TextWordWrap | label->alignment(), text);
        if (needed.width() > room.width()) return "text wider than its control";
        // The space below the last line is no part of the text.
        if (needed.height() - std::max(metrics.leading(), 0) > room.height()) return "text taller than its control";
        return "";
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && !qobject_cast<QPushButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton*>(&widget) != nullptr;
        const QRect contents = widget.style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &widget);
        if (metrics.horizontalAdvance(text) > contents.width()) return "box text cut";
        if (metrics.height() > contents.height()) return "box text taller than its control";
        return "";
    }
    if (qobject_cast<QPushButton*>(&widget)) {
        if (metrics.horizontalAdvance(text) + 4 > room.width()) return "button text cut";
        if (metrics.height() > room.height()) return "button text taller than the button";
    }
    return "";
}

class TemplateFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Install();
        const auto error = resources::InstallEmbedded();
        ASSERT_FALSE(error) << *error;
    }
};

TEST_F(TemplateFitTest, TextsFitAndControlsStayInsideTheirDialog) {
    FrameWindow frame("DiskWrgt", "Diskwright");
    ASSERT_TRUE(frame.Create("DWMAIN", ShowState::Normal));
    for (const auto& [name, source] : Resources::Instance().All().dialogs) {
        Dialog dialog(&frame, name);
        ASSERT_TRUE(dialog.Create()) << name;
        QCoreApplication::processEvents();
        DialogWidget* widget = ScreenBackend::Instance()->DialogWidgetOf(dialog);
        ASSERT_NE(widget, nullptr);
        const QRect client = widget->rect();
        struct Shown {
            const Control* control;
            QRect rect;
        };
        std::vector<Shown> shown;
        for (const auto& control : dialog.Controls()) {
            ControlPresenter* presenter = widget->PresenterFor(*control);
            ASSERT_NE(presenter, nullptr) << name;
            QWidget* controlWidget = presenter->Widget();
            if (!control->IsVisible()) continue;
            const std::string cut = CutText(*control, *controlWidget);
            EXPECT_EQ(cut, "") << name << " " << Describe(*control);
            EXPECT_TRUE(client.contains(controlWidget->geometry()))
                << name << " " << Describe(*control) << " outside the dialog";
            if (control->Kind() != ControlKind::GroupBox) shown.push_back({control.get(), controlWidget->geometry()});
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(shown[i].rect.intersects(shown[j].rect))
                    << name << " " << Describe(*shown[i].control) << " overlaps " << Describe(*shown[j].control);
            }
        }
        dialog.Destroy();
        QCoreApplication::processEvents();
    }
    frame.Destroy();
}

// The texts the program puts into a template's empty or placeholder controls,
// at their longest (a name of 20 characters, the most a repository's name
// holds): they fit as the template's own texts do. A picture of each filled
// dialog goes beside the templates' pictures.
TEST_F(TemplateFitTest, TextsFilledInAtRunTimeFit) {
    struct Filled {
        const char* dialog;
        ControlId control;
        const char* text;
        bool listItem = false;  // a line of a drop-down list, shown chosen
    };
    const Filled cases[] = {
        {"EXPORTDLG", 312, "Selected: Shareware Collection"},
        {"EXPORTDLG", 312, "Lines of the search"},
        {"RECORDIMAGESDLG", 104, "Shareware Collection"},
        {"RECORDIMAGESDLG", 101, "/home/user/floppies/shareware"},
        {"RECORDPROGRESSDLG", 101, "Recording image 120 of 480"},
        {"RECORDPROGRESSDLG", 102, "Shareware Collection 07.img"},
        {"DWPRINTDIALOG", 115, "Letter (8.5 x 11 in)", true},
        {"DWPRINTDIALOG", 115, "A4 (210 x 297 mm)", true},
    };
    FrameWindow frame("DiskWrgt", "Diskwright");
    ASSERT_TRUE(frame.Create("DWMAIN", ShowState::Normal));
    const std::string folder = std::string(DW_SCREENSHOT_FOLDER) + (qApp->devicePixelRatio() > 1 ? "/2x" : "");
    std::filesystem::create_directories(folder);
    int number = 0;
    for (const Filled& filled : cases) {
        ++number;
        Dialog dialog(&frame, filled.dialog);
        ASSERT_TRUE(dialog.Create()) << filled.dialog;
        Control* control = dialog.FindControl(filled.control);
        ASSERT_NE(control, nullptr) << filled.dialog << " " << filled.control;
        auto* list = dynamic_cast<ComboBox*>(control);
        if (filled.listItem) {
            ASSERT_NE(list, nullptr) << filled.dialog << " " << filled.control;
            list->SetCurSel(list->AddString(filled.text));
        } else {
            dialog.SetItemText(filled.control, filled.text);
        }
        QCoreApplication::processEvents();
        DialogWidget* widget = ScreenBackend::Instance()->DialogWidgetOf(dialog);
        ASSERT_NE(widget, nullptr);
        QWidget* shown = widget->PresenterFor(*control)->Widget();
        if (auto* combo = qobject_cast<QComboBox*>(shown)) {
            EXPECT_LE(combo->sizeHint().width(), combo->width()) << filled.dialog << " " << filled.text << " cut";
        } else {
            EXPECT_EQ(CutText(*control, *shown), "") << filled.dialog << " " << Describe(*control);
        }
        EXPECT_TRUE(SaveWindowImage(dialog, folder + "/" + filled.dialog + "-filled-" +
                                                std::to_string(number) + ".png"));
        dialog.Destroy();
        QCoreApplication::processEvents();
    }
    frame.Destroy();
}

}  // namespace
}  // namespace win::qt::testing
