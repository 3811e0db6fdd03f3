#include "export/html_writer.h"

#include "export/html_page.h"
#include "export/json_text.h"

namespace exporting {

// Each level is an array: [name, comment, children] for libraries, boxes and
// bins; [name, comment, label, capacity, free, mailed, files] for a disk;
// [directory, name, size, date, attributes, comment] for a file.

HtmlWriter::HtmlWriter(ByteSink& sink) : output_(sink) {
    output_.Text() += PageHead;
    output_.Text() += "[";
    firstAtLevel_.push_back(true);
}

void HtmlWriter::Separate() {
    if (!firstAtLevel_.back()) output_.Text().push_back(',');
    firstAtLevel_.back() = false;
}

void HtmlWriter::Open(const Repository& repository) {
    Separate();
    std::string& out = output_.Text();
    out += "\n[";
    AppendJsonString(repository.name, out, JsonFor::Page);
    out.push_back(',');
    AppendJsonString(repository.comment, out, JsonFor::Page);
    out += ",[";
    firstAtLevel_.push_back(true);
}

void HtmlWriter::Close() {
    output_.Text() += "]]";
    firstAtLevel_.pop_back();
    output_.Pass();
}

void HtmlWriter::BeginDisk(const DiskPlace& place) {
    Separate();
    std::string& out = output_.Text();
    const store::VolRecord& disk = place.disk;
    out += "\n[";
    AppendJsonString(disk.name, out, JsonFor::Page);
    out.push_back(',');
    AppendJsonString(disk.comment, out, JsonFor::Page);
    out.push_back(',');
    AppendJsonString(disk.label, out, JsonFor::Page);
    out.push_back(',');
    out += std::to_string(disk.capacity);
    out.push_back(',');
    out += std::to_string(disk.freeSpace);
    out += disk.status == store::RecordStatus::Mailed ? ",1,[" : ",0,[";
    firstAtLevel_.push_back(true);
}

void HtmlWriter::File(const DiskPlace&, const FileView& file) {
    Separate();
    std::string& out = output_.Text();
    out.push_back('[');
    AppendJsonString(DirectoryFromRoot(file.directory), out, JsonFor::Page);
    out.push_back(',');
    AppendJsonString(file.name, out, JsonFor::Page);
    out.push_back(',');
    out += std::to_string(file.size);
    out.push_back(',');
    std::string text;
    AppendIsoDateTime(file.dateTime, text);
    AppendJsonUtf8(text, out, JsonFor::Page);
    out.push_back(',');
    text.clear();
    AppendAttributeLetters(file.attributes, text);
    AppendJsonUtf8(text, out, JsonFor::Page);
    out.push_back(',');
    AppendJsonString(file.comment, out, JsonFor::Page);
    out.push_back(']');
    output_.Pass();
}

void HtmlWriter::Finish() {
    output_.Text() += "\n]";
    output_.Text() += PageTail;
    output_.Flush();
}

}  // namespace exporting
