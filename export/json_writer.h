#pragma once
// The export as JSON, nested as the catalogue is:
//   {"libraries": [{"name", "comment", "boxes": [{"name", "comment",
//     "bins": [{"name", "comment", "disks": [{"name", "comment", "label",
//     "capacity", "free", "mailed", "files": [{"directory", "name", "size",
//     "date", "attributes", "comment"}]}]}]}]}]}
// Texts are UTF-8; a file without a valid date has "date": null.
// JsonRowsWriter writes the same fields as CSV, one object per row, in an
// array (the lines of a search, whose order is not the tree's).

#include <vector>

#include "export/buffered_output.h"
#include "export/export_writer.h"

namespace exporting {

class JsonWriter : public ExportWriter {
public:
    explicit JsonWriter(ByteSink& sink);
    void BeginLibrary(const Repository& library) override;
    void EndLibrary() override { Close("]}"); }
    void BeginBox(const Repository& box) override;
    void EndBox() override { Close("]}"); }
    void BeginBin(const Repository& bin) override;
    void EndBin() override { Close("]}"); }
    void BeginDisk(const DiskPlace& place) override;
    void File(const DiskPlace& place, const FileView& file) override;
    void EndDisk(const DiskPlace& place, std::size_t fileCount) override;
    void Finish() override;

private:
    void Open(const Repository& repository, std::string_view childrenKey);
    void Close(std::string_view closing);
    void Separate();

    BufferedOutput output_;
    std::vector<bool> firstAtLevel_;
};

class JsonRowsWriter : public ExportWriter {
public:
    explicit JsonRowsWriter(ByteSink& sink);
    void File(const DiskPlace& place, const FileView& file) override;
    void EndDisk(const DiskPlace& place, std::size_t fileCount) override;
    void Finish() override;

private:
    void Row(const DiskPlace& place, const FileView* file);

    BufferedOutput output_;
    bool first_ = true;
};

// The file's fields as JSON members ("directory": ..., "comment": ...),
// without braces; shared by both writers.
void AppendFileMembers(const FileView& file, std::string& out);

}  // namespace exporting
