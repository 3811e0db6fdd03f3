#pragma once
// MailLabelPrintout: the labels of one queue, newest first, page after page
// as long as the queue holds labels. Each page is laid out afresh from the
// printer's resolution and font; a label with a line too wide for the stock
// is shown for editing (EditMailLabelDlg) until every line fits.

#include <cstdint>

#include "platform/print/printout.h"
#include "print/mail_label_format.h"
#include "print/mail_label_layout.h"
#include "print/mail_label_queue.h"

namespace win {
class Window;
}

namespace print {

struct MailLabelSetup {
    const MailLabelStock* stock = nullptr;
    int across = 1;
    std::int16_t format = -1;
    bool countryLine = false;
};

class MailLabelPrintout : public printing::Printout {
public:
    static constexpr const char* Title = "Diskwright: Mail Labels";

    // `editOwner` owns the edit dialogs of lines too wide.
    MailLabelPrintout(MailLabelQueue& queue, const MailLabelSetup& setup, win::Window* editOwner);
    // Invalidates the whole main window.
    ~MailLabelPrintout() override;

    bool HasPage(int page) override;
    void PrintPage(int page) override;

    // True when a page could not be laid out (told with 5012): nothing more
    // is printed.
    bool LayoutFailed() const { return layoutFailed_; }

private:
    MailLabelLines NextLabel(int textWidth);

    MailLabelQueue& queue_;
    MailLabelSetup setup_;
    win::Window* editOwner_;
    bool layoutFailed_ = false;
};

}  // namespace print
