#include "print/mail_label_printout.h"

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "print/mail_label_dialogs.h"
#include "print/device_units.h"
#include "print/mail_label_messages.h"
#include "shared/main_window.h"

namespace print {

MailLabelPrintout::MailLabelPrintout(MailLabelQueue& queue, const MailLabelSetup& setup, win::Window* editOwner)
    : Printout(Title), queue_(queue), setup_(setup), editOwner_(editOwner) {}

MailLabelPrintout::~MailLabelPrintout() {
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->Invalidate(true);
}

bool MailLabelPrintout::HasPage(int) { return !layoutFailed_ && (next_ < taken_.size() || !queue_.IsEmpty()); }

printing::PageInfo MailLabelPrintout::GetPageInfo() const {
    printing::PageInfo info;
    info.use = printing::SheetUse::Labels;
    return info;
}

bool MailLabelPrintout::Restart() {
    next_ = 0;
    layoutFailed_ = false;
    return true;
}

MailLabelLines MailLabelPrintout::NextLabel(int textWidth) {
    if (next_ == taken_.size())
        taken_.push_back(FormatMailLabel(queue_.TakeLast(), setup_.format, setup_.countryLine));
    MailLabelLines& lines = taken_[next_++];
    const auto widthOf = [this](std::string_view text) { return Context().TextWidth(text); };
    for (int flags = TooWideLines(lines, widthOf, textWidth); flags != 0;
         flags = TooWideLines(lines, widthOf, textWidth)) {
        EditMailLabelDlg edit(editOwner_, flags, lines);
        edit.Execute();
    }
    return lines;
}

void MailLabelPrintout::PrintPage(int) {
    const printing::Resolution dpi = Context().PixelsPerInch();
    // A font too tall for five lines on the label is made smaller first.
    if (setup_.stock && dpi.y > 0) {
        const int labelHeight = InchesToDots(setup_.stock->height, dpi.y);
        if (!FiveLinesFit(labelHeight, Context().GetTextMetrics())) Context().FitFontToPitch(labelHeight / 5);
    }
    const std::optional<MailLabelLayout> layout =
        LayOutMailLabels(setup_.stock, setup_.across, dpi.x, dpi.y, Context().GetTextMetrics(), PageSize().height,
                         PageSize().width);
    if (!layout) {
        layoutFailed_ = true;
        win::MessageBeep();
        win::MessageBox(editOwner_, win::LoadString(mail_label_message::NoLayout),
                        win::LoadString(mail_label_message::CaptionError), win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
        return;
    }
    int top = layout->firstRowY;
    int rows = 0;
    for (int row = 1; row <= layout->rowsPerPage; ++row) {
        for (int column = 1; column <= layout->across; ++column) {
            if (next_ == taken_.size() && queue_.IsEmpty()) return;
            const int x = layout->ColumnX(column);
            const MailLabelLines lines = NextLabel(layout->TextWidthAt(column));
            for (int line = 1; line <= 5; ++line)
                if (!lines[std::size_t(line - 1)].empty())
                    Context().TextOut({x, layout->LineY(top, line)}, lines[std::size_t(line - 1)]);
            if (layout->across == 1) top += layout->labelHeight + layout->rowGap;
        }
        if (layout->across > 1) {
            top += layout->labelHeight;
            ++rows;
            if (layout->rowLimit > 0 && rows >= layout->rowLimit) return;
        }
    }
}

}  // namespace print
