#include "print/disk_label_printout.h"

#include <algorithm>

#include "print/disk_label_note_dialog.h"
#include "print/file_mask.h"
#include "shared/main_window.h"
#include "store/settings.h"

namespace print {
namespace {

// The room a line keeps free at its right end.
constexpr int LineReserve = 60;
constexpr std::size_t MaxLineLength = 200;
constexpr std::size_t MaxWordLength = 51;

namespace contents {
constexpr int Programs = 107;
constexpr int UserNote = 105;
constexpr int FileMask = 112;
constexpr int AllFiles = 113;
}  // namespace contents

namespace names {
constexpr int Library = 64;
constexpr int Box = 32;
constexpr int Bin = 16;
constexpr int Disk = 8;
}  // namespace names

bool IsProgram(const std::string& name) {
    return name.find(".EXE") != std::string::npos || name.find(".COM") != std::string::npos ||
           name.find(".BAT") != std::string::npos;
}

}  // namespace

DiskLabelPrintout::DiskLabelPrintout(std::deque<std::unique_ptr<disk::DiskLabelEntry>> entries)
    : Printout("Diskwright: Diskette Labels"), entries_(std::move(entries)), notes_(entries_.size()) {}

DiskLabelPrintout::~DiskLabelPrintout() {
    if (shared::MainWindow* main = shared::TheMainWindow()) main->Invalidate(true);
}

bool DiskLabelPrintout::HasPage(int) { return next_ < entries_.size() && !layoutFailed_; }

printing::PageInfo DiskLabelPrintout::GetPageInfo() const {
    printing::PageInfo info;
    info.use = printing::SheetUse::Labels;
    return info;
}

bool DiskLabelPrintout::Restart() {
    next_ = 0;
    prepared_ = false;
    layoutFailed_ = false;
    x_ = y_ = rowOffset_ = rowCounter_ = linesUsed_ = 0;
    column_ = 1;
    line_.clear();
    return true;
}

int DiskLabelPrintout::Width(std::string_view text) const { return Context().TextWidth(text); }

bool DiskLabelPrintout::Prepare() {
    prepared_ = true;
    const TextWidthOf width = [this](std::string_view text) { return Width(text); };
    if (!MakeDiskLabelLayout(store::WorkingSettings().diskLabelSize, Context().PixelsPerInch(),
                             Context().GetTextMetrics(), width, layout_, PageSize().width)) {
        layoutFailed_ = true;
        return false;
    }
    x_ = layout_.firstColumn;
    y_ = layout_.firstY;
    return true;
}

void DiskLabelPrintout::PrintPage(int) {
    if (!prepared_ && !Prepare()) return;
    if (layoutFailed_) return;
    while (next_ < entries_.size()) {
        PrintLabel(*entries_[next_]);
        ++next_;
        if (!Advance()) return;
    }
}

void DiskLabelPrintout::DrawLine() {
    Context().TextOut({x_, y_}, line_);
    line_.clear();
    ++linesUsed_;
    y_ += layout_.linePitch;
}

bool DiskLabelPrintout::FitsOnLine(std::string& piece, bool append) {
    const bool fits = Width(line_) + Width(piece) + LineReserve < layout_.textWidth;
    if (fits && append) {
        line_ += piece;
        piece.clear();
    }
    return fits;
}

void DiskLabelPrintout::AddName(const std::string& name) {
    std::string piece = "," + name;
    if (!FitsOnLine(piece, true)) {
        DrawLine();
        line_ = name;
    }
}

void DiskLabelPrintout::PrintLabel(disk::DiskLabelEntry& entry) {
    const int nameBits = store::WorkingSettings().diskLabelNames;
    const int lines = layout_.linesPerLabel;
    linesUsed_ = 0;
    line_ = entry.Label();
    if (nameBits & names::Library) line_ += "," + entry.LibraryName();
    if (nameBits & names::Box) AddName(entry.BoxName());
    if (linesUsed_ >= lines) return;
    if (nameBits & names::Bin) AddName(entry.BinName());
    if (linesUsed_ >= lines) return;
    if (nameBits & names::Disk) AddName(entry.Name());
    // Drawn even when the disk's name has just used the last line.
    if (!line_.empty()) DrawLine();
    switch (store::WorkingSettings().diskLabelContents) {
    case contents::UserNote: PrintNote(entry); break;
    case contents::Programs:
    case contents::FileMask:
    case contents::AllFiles: PrintFileList(entry); break;
    default: break;
    }
    const int rule = LongestRunNarrowerThan('_', std::min(layout_.width - 2 * layout_.sideMargin, layout_.textWidth),
                                            [this](std::string_view text) { return Width(text); });
    while (linesUsed_ < lines) {
        line_.assign(static_cast<std::size_t>(rule), '_');
        DrawLine();
    }
    line_.clear();
}

void DiskLabelPrintout::PrintFileList(disk::DiskLabelEntry& entry) {
    const int contentsOption = store::WorkingSettings().diskLabelContents;
    const std::string mask = store::WorkingSettings().fileMask;
    entry.LoadChildren();
    if (const disk::FileList* files = entry.Files()) {
        for (const store::FileRecord& file : *files) {
            if (linesUsed_ >= layout_.linesPerLabel) break;
            std::string piece;
            if (contentsOption == contents::AllFiles ||
                (contentsOption == contents::Programs && IsProgram(file.name)) ||
                (contentsOption == contents::FileMask && MatchFileMask(mask, file.name)))
                piece = file.name;
            if (piece.empty()) continue;
            if (!FitsOnLine(piece, true)) {
                DrawLine();
                if (linesUsed_ >= layout_.linesPerLabel) break;
                line_ = piece;
            }
            line_ += ",";
        }
    }
    entry.ReleaseFiles();
    if (!line_.empty() && linesUsed_ < layout_.linesPerLabel) DrawLine();
    line_.clear();
}

void DiskLabelPrintout::PrintNote(const disk::DiskLabelEntry& entry) {
    const int available = layout_.noteCapacity - linesUsed_ * layout_.charactersPerLine;
    // Without room for one character there is nothing to ask for.
    if (available <= 0) return;
    std::optional<std::string>& typed = notes_[next_];
    if (!typed) typed = RunDiskLabelNote(entry, available);
    // A note typed for a roomier layout keeps what this one holds.
    const std::string note = typed->substr(0, static_cast<std::size_t>(available - 1));
    const int lines = layout_.linesPerLabel;
    for (std::size_t i = 0; i < note.size() && linesUsed_ < lines; ++i) {
        const char c = note[i];
        if (c == ' ') {
            std::size_t end = note.find(' ', i + 1);
            if (end == std::string::npos) end = note.size();
            const std::string word = note.substr(i + 1, std::min(end - i - 1, MaxWordLength));
            if (Width(line_) + Width(word) + LineReserve < layout_.textWidth) line_ += ' ';
            else DrawLine();
            continue;
        }
        if (line_.size() < MaxLineLength) line_ += c;
        if (Width(line_) + LineReserve >= layout_.textWidth) DrawLine();
    }
    if (!line_.empty() && linesUsed_ < lines) DrawLine();
    line_.clear();
}

bool DiskLabelPrintout::Advance() {
    // The stock's own number across: DW.INI may pair a size with another.
    const int across = layout_.across;
    const int columnPitch = layout_.width + layout_.sideMargin;
    if (across == 107) {
        if (column_ == 1) {
            column_ = 2;
            x_ = layout_.firstColumn + columnPitch;
            y_ = rowOffset_ + layout_.pageTop;
            return true;
        }
        column_ = 1;
        x_ = layout_.firstColumn;
        rowOffset_ += layout_.twoAcrossRowPitch;
        if (++rowCounter_ > 5) {
            rowOffset_ = 0;
            rowCounter_ = 0;
            y_ = layout_.pageTop;
            return false;
        }
        y_ = rowOffset_ + layout_.pageTop;
        return true;
    }
    if (across == 108) {
        if (column_ < 3) {
            x_ = layout_.firstColumn + column_ * columnPitch;
            ++column_;
            y_ = rowOffset_ + layout_.pageTop;
            return true;
        }
        column_ = 1;
        x_ = layout_.firstColumn;
        if (rowCounter_ == 2) {
            rowOffset_ = 0;
            rowCounter_ = 0;
            y_ = layout_.pageTop;
            return false;
        }
        rowOffset_ += layout_.threeAcrossRowPitch;
        y_ = rowOffset_ + layout_.pageTop;
        ++rowCounter_;
        return true;
    }
    // One across: each label is a page of its own.
    y_ = layout_.topMargin;
    return false;
}

}  // namespace print
