#pragma once
// The lines `diskwright find` prints by default, one per file found, fields
// separated by tabs: the disk's place ("Library/Box/Bin/Disk"), the file's
// path ("\DOCS\LETTER.TXT"), its size in bytes and its date and time (ISO
// 8601). Texts are UTF-8, their control characters shown as '?'.

#include "export/buffered_output.h"
#include "export/export_writer.h"

namespace command_line {

class TextLinesWriter : public exporting::ExportWriter {
public:
    explicit TextLinesWriter(exporting::ByteSink& sink) : output_(sink) {}
    void File(const exporting::DiskPlace& place, const exporting::FileView& file) override;
    void EndDisk(const exporting::DiskPlace&, std::size_t) override {}
    void Finish() override { output_.Flush(); }

private:
    exporting::BufferedOutput output_;
};

}  // namespace command_line
