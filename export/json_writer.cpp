#include "export/json_writer.h"

#include "export/json_text.h"

namespace exporting {
namespace {

void AppendMember(std::string_view key, std::string& out) {
    out.push_back('"');
    out += key;
    out += "\":";
}

}  // namespace

void AppendFileMembers(const FileView& file, std::string& out) {
    AppendMember("directory", out);
    AppendJsonString(DirectoryFromRoot(file.directory), out);
    out.push_back(',');
    AppendMember("name", out);
    AppendJsonString(file.name, out);
    out.push_back(',');
    AppendMember("size", out);
    out += std::to_string(file.size);
    out.push_back(',');
    AppendMember("date", out);
    std::string date;
    AppendIsoDateTime(file.dateTime, date);
    if (date.empty())
        out += "null";
    else
        AppendJsonUtf8(date, out);
    out.push_back(',');
    AppendMember("attributes", out);
    std::string letters;
    AppendAttributeLetters(file.attributes, letters);
    AppendJsonUtf8(letters, out);
    out.push_back(',');
    AppendMember("comment", out);
    AppendJsonString(file.comment, out);
}

JsonWriter::JsonWriter(ByteSink& sink) : output_(sink) {
    output_.Text() += "{\"libraries\":[";
    firstAtLevel_.push_back(true);
}

void JsonWriter::Separate() {
    if (!firstAtLevel_.back()) output_.Text().push_back(',');
    firstAtLevel_.back() = false;
}

void JsonWriter::Open(const Repository& repository, std::string_view childrenKey) {
    Separate();
    std::string& out = output_.Text();
    out += "\n{";
    AppendMember("name", out);
    AppendJsonString(repository.name, out);
    out.push_back(',');
    AppendMember("comment", out);
    AppendJsonString(repository.comment, out);
    out.push_back(',');
    AppendMember(childrenKey, out);
    out.push_back('[');
    firstAtLevel_.push_back(true);
}

void JsonWriter::Close(std::string_view closing) {
    output_.Text() += closing;
    firstAtLevel_.pop_back();
    output_.Pass();
}

void JsonWriter::BeginLibrary(const Repository& library) { Open(library, "boxes"); }
void JsonWriter::BeginBox(const Repository& box) { Open(box, "bins"); }
void JsonWriter::BeginBin(const Repository& bin) { Open(bin, "disks"); }

void JsonWriter::BeginDisk(const DiskPlace& place) {
    Separate();
    std::string& out = output_.Text();
    const store::VolRecord& disk = place.disk;
    out += "\n{";
    AppendMember("name", out);
    AppendJsonString(disk.name, out);
    out.push_back(',');
    AppendMember("comment", out);
    AppendJsonString(disk.comment, out);
    out.push_back(',');
    AppendMember("label", out);
    AppendJsonString(disk.label, out);
    out.push_back(',');
    AppendMember("capacity", out);
    out += std::to_string(disk.capacity);
    out.push_back(',');
    AppendMember("free", out);
    out += std::to_string(disk.freeSpace);
    out.push_back(',');
    AppendMember("mailed", out);
    out += disk.status == store::RecordStatus::Mailed ? "true" : "false";
    out.push_back(',');
    AppendMember("files", out);
    out.push_back('[');
    firstAtLevel_.push_back(true);
}

void JsonWriter::File(const DiskPlace&, const FileView& file) {
    Separate();
    std::string& out = output_.Text();
    out += "\n{";
    AppendFileMembers(file, out);
    out.push_back('}');
    output_.Pass();
}

void JsonWriter::EndDisk(const DiskPlace&, std::size_t) { Close("]}"); }

void JsonWriter::Finish() {
    output_.Text() += "\n]}\n";
    output_.Flush();
}

JsonRowsWriter::JsonRowsWriter(ByteSink& sink) : output_(sink) { output_.Text() += "["; }

void JsonRowsWriter::Row(const DiskPlace& place, const FileView* file) {
    std::string& out = output_.Text();
    if (!first_) out.push_back(',');
    first_ = false;
    out += "\n{";
    const std::pair<std::string_view, std::string_view> names[] = {
        {"library", place.library.name}, {"box", place.box.name}, {"bin", place.bin.name},
        {"disk", place.disk.name},       {"label", place.disk.label}};
    for (const auto& [key, text] : names) {
        AppendMember(key, out);
        AppendJsonString(text, out);
        out.push_back(',');
    }
    if (file) {
        AppendFileMembers(*file, out);
    } else {
        out += "\"directory\":null,\"name\":null,\"size\":null,\"date\":null,\"attributes\":null,\"comment\":null";
    }
    out.push_back('}');
    output_.Pass();
}

void JsonRowsWriter::File(const DiskPlace& place, const FileView& file) { Row(place, &file); }

void JsonRowsWriter::EndDisk(const DiskPlace& place, std::size_t fileCount) {
    if (fileCount == 0) Row(place, nullptr);
}

void JsonRowsWriter::Finish() {
    output_.Text() += "\n]\n";
    output_.Flush();
}

}  // namespace exporting
