#pragma once
// The export as a page to share: one self-contained HTML file (no outside
// scripts, fonts or images) that opens in any browser from disk. The tree of
// libraries, boxes, bins and disks shows folded, each disk's files beneath
// it, and a filter box narrows it as one types. The catalogue stands in the
// page as JSON data; the page draws only what is unfolded or found, so a
// catalogue of a million files stays responsive (html_page.h holds the
// page's style and script).

#include <vector>

#include "export/buffered_output.h"
#include "export/export_writer.h"

namespace exporting {

class HtmlWriter : public ExportWriter {
public:
    explicit HtmlWriter(ByteSink& sink);
    void BeginLibrary(const Repository& library) override { Open(library); }
    void EndLibrary() override { Close(); }
    void BeginBox(const Repository& box) override { Open(box); }
    void EndBox() override { Close(); }
    void BeginBin(const Repository& bin) override { Open(bin); }
    void EndBin() override { Close(); }
    void BeginDisk(const DiskPlace& place) override;
    void File(const DiskPlace& place, const FileView& file) override;
    void EndDisk(const DiskPlace&, std::size_t) override { Close(); }
    void Finish() override;

private:
    void Open(const Repository& repository);
    void Close();
    void Separate();

    BufferedOutput output_;
    std::vector<bool> firstAtLevel_;
};

}  // namespace exporting
