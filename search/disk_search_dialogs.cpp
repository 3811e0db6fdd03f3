#include "search/disk_search_dialogs.h"

#include <cmath>

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "search/search_messages.h"
#include "search/search_text.h"
#include "search/space_value.h"
#include "shared/checks.h"
#include "shared/main_window.h"
#include "shared/text_metrics.h"
#include "store/record_glance.h"

namespace search {
namespace {

constexpr std::uint32_t DiskSearchHelpContext = 48;
constexpr std::uint32_t DateSearchHelpContext = 50;
constexpr std::size_t NameTextLimit = 11;
constexpr std::size_t NumberTextLimit = 10;
constexpr int ListExtentCharacters = 30;

}  // namespace

// ---- by label --------------------------------------------------------------

SrchVolByLabelDlg::SrchVolByLabelDlg()
    : DiskRecordSearchDlg("SRCHVOLBYLABELDLG", DiskSearchMode::Label, DiskSearchHelpContext) {}

void SrchVolByLabelDlg::SetupWindow() {
    DiskSearchDlg::SetupWindow();
    Edit(control::SearchText).LimitText(NameTextLimit);
}

bool SrchVolByLabelDlg::ReadCriterion() {
    target_ = LowerCase(GetItemText(control::SearchText, NameTextLimit));
    return true;
}

bool SrchVolByLabelDlg::Matches(store::ConstBytes record) const {
    return FieldContainsText(store::glance::DiskLabelSlot(record), store::VolRecord::LabelWidth, target_);
}

std::string SrchVolByLabelDlg::LineText(store::ConstBytes disk) const {
    return std::string(store::glance::RepositoryName(disk));
}

// ---- by available space ------------------------------------------------------

SrchVolBySpaceDlg::SrchVolBySpaceDlg()
    : DiskRecordSearchDlg("SRCHVOLBYSPACEDLG", DiskSearchMode::Space, DiskSearchHelpContext) {}

void SrchVolBySpaceDlg::SetupWindow() {
    DiskSearchDlg::SetupWindow();
    Found().SetHorizontalExtent(ListExtentCharacters * shared::MainWindowTextMetrics().maxCharWidth);
    int digitsWidth = 0;
    if (const shared::MainWindow* mainWindow = shared::TheMainWindow())
        if (auto context = mainWindow->MeasuringContext()) digitsWidth = context->GetTextExtent("0000000").width;
    Found().SetTabStops({int(std::lround(digitsWidth / 4.0))});
    Edit(control::SearchText).LimitText(NumberTextLimit);
}

bool SrchVolBySpaceDlg::ReadCriterion() {
    const std::string text = GetItemText(control::SearchText, NumberTextLimit);
    if (HasLetter(text)) {
        win::MessageBox(this, win::LoadString(message::NumbersOnly), win::LoadString(message::CaptionError),
                        win::BoxButtons::Ok, win::BoxIcon::Exclamation);
        return false;
    }
    leastFree_ = SpaceSearchValue(text);
    return true;
}

bool SrchVolBySpaceDlg::Matches(store::ConstBytes record) const {
    return store::glance::DiskFreeSpace(record) >= leastFree_;
}

std::string SrchVolBySpaceDlg::LineText(store::ConstBytes disk) const {
    return FreeSpaceLine(store::glance::DiskFreeSpace(disk), store::glance::RepositoryName(disk));
}

// ---- by file name ----------------------------------------------------------------

SrchVolByFileNameDlg::SrchVolByFileNameDlg()
    : FileRecordSearchDlg("SRCHVOLBYFILENAMEDLG", DiskSearchMode::FileName, DiskSearchHelpContext) {}

void SrchVolByFileNameDlg::SetupWindow() {
    DiskSearchDlg::SetupWindow();
    Edit(control::SearchText).LimitText(NameTextLimit);
}

bool SrchVolByFileNameDlg::ReadCriterion() {
    target_ = LowerCase(GetItemText(control::SearchText, NameTextLimit));
    return true;
}

bool SrchVolByFileNameDlg::Matches(store::ConstBytes record) const {
    return FieldContainsText(store::glance::FileNameSlot(record), store::FileRecord::NameWidth, target_);
}

// ---- by file date ----------------------------------------------------------------

SrchVolByDateDlg::SrchVolByDateDlg()
    : FileRecordSearchDlg("SRCHVOLBYDATEDLG", DiskSearchMode::Date, DateSearchHelpContext) {}

void SrchVolByDateDlg::SetupWindow() {
    DiskSearchDlg::SetupWindow();
    Edit(control::SearchText).LimitText(NumberTextLimit);
    CheckRadioButton(control::SameDate, control::Before, control::SameDate);
}

bool SrchVolByDateDlg::ReadCriterion() {
    comparison_ = IsDlgButtonChecked(control::SameDate) ? DateComparison::SameDate
                  : IsDlgButtonChecked(control::After)  ? DateComparison::After
                                                        : DateComparison::Before;
    const std::string text = GetItemText(control::SearchText, NumberTextLimit);
    switch (shared::CheckDateText(text, false)) {
    case shared::DateCheck::Valid: break;
    case shared::DateCheck::Retry: SetFocusItem(control::SearchText); return false;
    case shared::DateCheck::Cancel: EndDialog(win::IdCancel); return false;
    }
    date_ = TypedDateValue(text);
    return true;
}

bool SrchVolByDateDlg::Matches(store::ConstBytes record) const {
    return DateMatches(comparison_, FileDateValue(store::glance::FileDateTime(record)), date_);
}

}  // namespace search
