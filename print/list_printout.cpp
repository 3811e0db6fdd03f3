#include "print/list_printout.h"

#include "print/device_units.h"
#include "print/error_box.h"
#include "print/print_messages.h"
#include "shared/main_window.h"

namespace print {

std::unique_ptr<ListPrintout> ListPrintout::Open(std::string_view dosPath, const win::Window* owner) {
    std::unique_ptr<ListPrintout> printout(new ListPrintout(std::string(dosPath)));
    if (printout->file_.Open(dosPath) != dos::error::None) {
        printout->path_.clear();  // a file that could not be read is the caller's to keep
        ShowErrorBox(owner, message::CannotOpenOutput, win::BoxIcon::Stop);
        return nullptr;
    }
    return printout;
}

ListPrintout::ListPrintout(std::string dosPath) : Printout("Diskwright: List"), path_(std::move(dosPath)) {}

ListPrintout::~ListPrintout() {
    if (path_.empty()) return;
    if (shared::MainWindow* main = shared::TheMainWindow()) main->Invalidate(true);
    file_.Close();
    dos::Delete(path_);
}

bool ListPrintout::HasPage(int) { return !rest_.empty() || file_.HasLine(); }

bool ListPrintout::Restart() {
    if (!prepared_) return true;  // nothing read yet
    file_.Close();
    rest_.clear();
    prepared_ = false;
    return file_.Open(path_) == dos::error::None;
}

void ListPrintout::Prepare() {
    lineHeight_ = PrintLineHeight(Context().GetTextMetrics());
    topMargin_ = 5 * lineHeight_;
    gap_ = (10 * lineHeight_) / 15;
    const int pitch = lineHeight_ + gap_;
    linesPerPage_ = pitch > 0 ? (PageSize().height - 2 * topMargin_) / pitch : 0;
    // A page too small for one line still prints one, so that every page
    // moves the file on.
    if (linesPerPage_ < 1) linesPerPage_ = 1;
    prepared_ = true;
}

std::string ListPrintout::NextPiece() {
    std::string line = rest_.empty() ? file_.ReadLine(MaxLineLength) : std::move(rest_);
    rest_.clear();
    const int room = PageSize().width - LeftMargin;
    if (line.empty() || Context().TextWidth(line) <= room) return line;
    // The longest start that fits, at least one character.
    std::size_t fits = 1;
    for (std::size_t tooLong = line.size(); tooLong - fits > 1;) {
        const std::size_t middle = fits + (tooLong - fits) / 2;
        if (Context().TextWidth(std::string_view(line).substr(0, middle)) <= room) fits = middle;
        else tooLong = middle;
    }
    std::size_t end = fits;
    if (const std::size_t blank = line.rfind(' ', fits);
        blank != std::string::npos && line.find_first_not_of(' ') < blank)
        end = line.find_last_not_of(' ', blank) + 1;
    const std::size_t next = line.find_first_not_of(' ', end);
    if (next != std::string::npos) rest_ = line.substr(next);
    line.resize(end);
    return line;
}

void ListPrintout::PrintPage(int) {
    if (!prepared_) Prepare();
    int y = topMargin_;
    for (int line = 0; line < linesPerPage_ && (!rest_.empty() || file_.HasLine()); ++line) {
        Context().TextOut({LeftMargin, y}, NextPiece());
        y += lineHeight_ + gap_;
    }
}

}  // namespace print
