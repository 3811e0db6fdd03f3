#pragma once
// The export as CSV (RFC 4180): a header row, then one row per file record
// with its library, box, bin and disk names, the disk's label, the file's
// directory, name, size, date and time, attributes and comment; a disk
// without files has a row of its own with the file's fields empty. Fields
// with a comma, a quote or a line break are quoted, quotes doubled; rows end
// in CR LF. Texts are UTF-8.

#include "export/buffered_output.h"
#include "export/export_writer.h"

namespace exporting {

class CsvWriter : public ExportWriter {
public:
    explicit CsvWriter(ByteSink& sink);
    void BeginDisk(const DiskPlace& place) override;
    void File(const DiskPlace& place, const FileView& file) override;
    void EndDisk(const DiskPlace& place, std::size_t fileCount) override;
    void Finish() override { output_.Flush(); }

private:
    BufferedOutput output_;
    std::string placeFields_;  // the disk's five fields, each followed by a comma
};

}  // namespace exporting
