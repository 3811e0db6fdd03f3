#pragma once
// ListPrintout: a listing file printed page after page, each line at 15
// device units from the left, with a top and bottom margin of five lines and
// a gap of two thirds of a line between lines. A line wider than the page
// goes on at the left of the next line, broken after its last word that
// fits (or, without a blank, after its last character that fits). The file
// is deleted when the printout goes, also after a cancelled or failed run.
//
//   auto printout = ListPrintout::Open(path, &dialog);   // nullptr: 124 was shown
//   printing::Printer().Print(mainWindow, *printout);

#include <memory>
#include <string>
#include <string_view>

#include "platform/print/printout.h"
#include "print/text_file_reader.h"

namespace win {
class Window;
}

namespace print {

class ListPrintout : public printing::Printout {
public:
    static constexpr std::size_t MaxLineLength = 200;
    static constexpr int LeftMargin = 15;

    // Opens the listing for printing; when it cannot be read, a beep and
    // "Unable to open output file." (124, stop icon, owned by `owner`), and
    // nullptr.
    static std::unique_ptr<ListPrintout> Open(std::string_view dosPath, const win::Window* owner);
    // Invalidates the main window, closes the file and deletes it.
    ~ListPrintout() override;

    bool HasPage(int page) override;
    void PrintPage(int page) override;
    // Reads the listing again from its first line.
    bool Restart() override;

private:
    explicit ListPrintout(std::string dosPath);
    void Prepare();
    // The next line's part that fits on the page; the rest waits in rest_.
    std::string NextPiece();

    std::string path_;
    TextFileReader file_;
    std::string rest_;  // what did not fit of the last line read
    bool prepared_ = false;
    int lineHeight_ = 0;
    int gap_ = 0;
    int topMargin_ = 0;
    int linesPerPage_ = 0;
};

}  // namespace print
