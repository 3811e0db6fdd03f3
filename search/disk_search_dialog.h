#pragma once
// DiskSearchDlg: what the four disk searches share (by label, by file
// name, by available space, by file date). The user types a text and
// presses Search (415); the dialog reads the disk file or the file-record
// file from its resume position to the end, lists what matches, and keeps
// the dialog open for more searches. View (1948) reveals each selected
// line's disk in the main window and opens its View Disk dialog through the
// tree's own node; Print (615), offered once a search found something,
// prints the list (the list kind is the mode); End (2) ends the dialog.
// Export (616) is offered with Print: the lines as CSV or JSON rows.
//
// Lines are added in the list's own order, so that a long list costs
// n log n: the lines a pass finds are gathered and sorted before they go
// in. When the list has no room for a line, that line's record is where
// every later Search of this dialog starts reading (the resume position),
// and 879 says so (877 for any other refusal).
//
// Beside the list (where the template has it, 182) the selected line's
// detail shows: where its disk lies and, for a file's line, the file's
// directory, size and date (found_line_detail.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/found_disks.h"
#include "search/search_dialog.h"
#include "store/byte_fields.h"

namespace search {

enum class DiskSearchMode : std::uint8_t { Label = 2, FileName = 3, Space = 4, Date = 5 };

class DiskSearchDlg : public SearchDialog {
public:
    DiskSearchMode Mode() const { return mode_; }
    // Where the next Search starts reading its file.
    std::uint32_t ResumePosition() const { return resumePosition_; }

protected:
    DiskSearchDlg(std::string templateName, DiskSearchMode mode, std::uint32_t helpContext);

    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;

    // Reads the search text after the prologue; false (after its message)
    // when this Search stops there.
    virtual bool ReadCriterion() = 0;
    // Reads the file from the resume position, handing each match to
    // AddMatch; true when something was found.
    virtual bool ReadMatches() = 0;

    void ReleaseLines() override;
    // Export (616): the Export dialog for the lines of the search.
    virtual void ExportLines() {}

    // A matching record whose line shows `disk` (nullptr: none); `end` is
    // where the record after it begins; `filePosition` is where the file a
    // line shows lies in DWFILES.DAT (NoFile: a line of a disk). False when
    // the list has no room left: the reading must stop.
    static constexpr std::int32_t NoFile = -1;
    bool AddMatch(std::string_view text, const FoundDisks::Disk* disk, std::uint32_t end,
                  std::int32_t filePosition = NoFile);

    FoundDisks disks_;

private:
    void Search();
    void ViewSelected();
    // Puts the gathered lines into the list in its order.
    void AddGatheredLines();
    void ShowLineDetail();

    // The gathered texts lie one after another in gatheredText_: a search
    // may gather a hundred thousand lines, which the list then reads in its
    // order rather than as gathered.
    struct GatheredLine {
        std::size_t textOffset;
        std::size_t textLength;
        win::ItemData disk;
        std::uint32_t end;
        std::int32_t filePosition;
    };

    DiskSearchMode mode_;
    std::uint32_t resumePosition_ = 0;
    std::vector<GatheredLine> gathered_;
    std::string gatheredText_;
    std::vector<std::int32_t> lineFiles_;  // by line: filePosition
    std::size_t room_ = 0;
    bool outOfRoom_ = false;
};

}  // namespace search
