#pragma once
// A printout: what one print run prints, asked for page after page. Derive a
// class, say whether a page exists and print it:
//
//   class ListPrintout : public printing::Printout {
//   public:
//       ListPrintout() : Printout("Diskwright: List") {}
//       bool HasPage(int page) override { return linesLeft_; }
//       void PrintPage(int page) override {
//           const int lineHeight = Context().GetTextMetrics().height;
//           Context().TextOut({15, 300}, "...");   // device units of the page
//       }
//   };
//
// The printer object calls HasPage(1), PrintPage(1), HasPage(2), ... until a
// page test fails, the user aborts or the printer fails. Pages are printed in
// order and each exactly once; a page that falls before the range the user
// chose is printed into a context that measures like the printer's but puts
// nothing on paper, so a printout that consumes its data page by page stays
// in step. Context() and PageSize() are valid inside PrintPage only.

#include <string>

#include "platform/print/printer_context.h"
#include "platform/print/printer_driver.h"
#include "platform/win/win_types.h"

namespace printing {

class Printer;

// What the print dialog may offer for a printout.
struct PageInfo {
    int firstPage = 1;
    int lastPage = 0;         // 0: not known before printing
    bool hasSelection = false;
    SheetUse use = SheetUse::Listing;
};

class Printout {
public:
    explicit Printout(std::string title) : title_(std::move(title)) {}
    virtual ~Printout() = default;
    Printout(const Printout&) = delete;
    Printout& operator=(const Printout&) = delete;

    // The job's name in the print queue and in the "Print Error" box.
    const std::string& Title() const { return title_; }

    virtual PageInfo GetPageInfo() const { return {}; }
    // True while page `page` (1, 2, ...) has something to print.
    virtual bool HasPage(int page) = 0;
    virtual void PrintPage(int page) = 0;
    // Goes back to before page 1, so that a preview's pages can be printed
    // after it; what the user typed for a page (a note, a shortened line)
    // is kept for the next time. False for a printout that cannot: it
    // offers no preview.
    virtual bool Restart() { return false; }

protected:
    PrinterContext& Context() const { return *context_; }
    // The printer's printable area in device units.
    win::Size PageSize() const { return pageSize_; }

private:
    friend class Printer;
    std::string title_;
    PrinterContext* context_ = nullptr;
    win::Size pageSize_;
};

}  // namespace printing
