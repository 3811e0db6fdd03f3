#pragma once
// MailLabelPrintout: the labels of one queue, newest first, page after page
// as long as the queue holds labels. Each page is laid out afresh from the
// printer's resolution, page and font (a smaller size of it where five lines
// would not fit on the label); a label with a line too wide for its column
// is shown for editing (EditMailLabelDlg) until every line fits. After a
// restart (a preview) the labels come again as they were edited.

#include <cstdint>
#include <vector>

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
    printing::PageInfo GetPageInfo() const override;
    bool Restart() override;

    // True when a page could not be laid out (told with 5012): nothing more
    // is printed.
    bool LayoutFailed() const { return layoutFailed_; }

private:
    MailLabelLines NextLabel(int textWidth);

    MailLabelQueue& queue_;
    // The labels taken off the queue so far, as they were printed.
    std::vector<MailLabelLines> taken_;
    std::size_t next_ = 0;
    MailLabelSetup setup_;
    win::Window* editOwner_;
    bool layoutFailed_ = false;
};

}  // namespace print
