#pragma once
// DiskLabelPrintout: the queued disk labels, in queue order, on the stock and
// with the contents of the working disk-label settings. A label begins with
// the disk's DOS label and the names the set-up asks for, each name after a
// comma, on the next line when it does not fit (the library name always
// stays on the first line); then the contents: the program files, the files
// that match the file mask, all files (every name followed by a comma, as
// many as the label's lines hold), a note typed for the label, or nothing;
// every line left is ruled with underscores.
//
// After a restart (a preview) the labels come again from the first, each
// with the note typed for it before.
//
// One across, each label is a page; two across, six rows of two make a page;
// three across, three rows of three. The columns stand at C1, C1 + (W + M)
// and C1 + 2 (W + M).

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "disk/disk_label_entry.h"
#include "platform/print/printout.h"
#include "print/disk_label_layout.h"

namespace print {

class DiskLabelPrintout : public printing::Printout {
public:
    explicit DiskLabelPrintout(std::deque<std::unique_ptr<disk::DiskLabelEntry>> entries);
    ~DiskLabelPrintout() override;

    bool HasPage(int page) override;
    void PrintPage(int page) override;
    printing::PageInfo GetPageInfo() const override;
    bool Restart() override;

    // True when the printer's font leaves no line on the label: nothing was
    // printed and the entries are left.
    bool LayoutFailed() const { return layoutFailed_; }
    const DiskLabelLayout& Layout() const { return layout_; }

private:
    bool Prepare();
    // Prints the first entry at (x_, y_) and takes it off the queue.
    void PrintLabel(disk::DiskLabelEntry& entry);
    // Moves to the next label's place; false when the page is full.
    bool Advance();
    bool FitsOnLine(std::string& piece, bool append);
    // A name on the label after a comma, or on a line of its own.
    void AddName(const std::string& name);
    void DrawLine();
    void PrintFileList(disk::DiskLabelEntry& entry);
    void PrintNote(const disk::DiskLabelEntry& entry);
    int Width(std::string_view text) const;

    std::deque<std::unique_ptr<disk::DiskLabelEntry>> entries_;
    std::size_t next_ = 0;  // the entry of the next label
    // The note typed for each entry, once asked.
    std::vector<std::optional<std::string>> notes_;
    DiskLabelLayout layout_;
    bool prepared_ = false;
    bool layoutFailed_ = false;
    int x_ = 0;
    int y_ = 0;
    int rowOffset_ = 0;  // R
    int column_ = 1;
    int rowCounter_ = 0;
    int linesUsed_ = 0;
    std::string line_;
};

}  // namespace print
