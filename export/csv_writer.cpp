/*
 * Turns the events of an export into CSV, one line for each file and one for each disk without
 * files. BeginDisk prepares the leading fields that the lines of a disk share, and File and
 * EndDisk put them in front, so it has to be called before them. Lines gather in the buffered
 * output, which passes them on in large pieces.
 */
#include "export/csv_writer.h"

#include <charconv>

namespace exporting {
namespace {

// Eleven columns: the first five come from BeginDisk, the other six from File, in this order.
constexpr std::string_view Header = "library,box,bin,disk,label,directory,name,size,date,attributes,comment\r\n";

bool NeedsQuotes(std::string_view field) {
    for (char c : field)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

// Appends one field of code-page text in UTF-8, quoted when it must be.
void AppendField(std::string_view field, std::string& out) {
    if (!NeedsQuotes(field)) {
        AppendText(field, out);
        return;
    }
    out.push_back('"');
    std::size_t start = 0;
    for (std::size_t at = 0; at < field.size(); ++at) {
        if (field[at] != '"') continue;
        // The piece ends with the quote itself and the next line adds the second one. The field 5"
        // A is appended as 5", then ", then the rest, and comes out as "5"" A".
        AppendText(field.substr(start, at + 1 - start), out);
        out.push_back('"');
        start = at + 1;
    }
    AppendText(field.substr(start), out);
    out.push_back('"');
}

void AppendNumber(std::int32_t value, std::string& out) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, std::size_t(end - digits));
}

}  // namespace

// The header line is buffered at once, so it precedes whatever the disks add, and it is there even
// when no disk follows.
CsvWriter::CsvWriter(ByteSink& sink) : output_(sink) { output_.Text() += Header; }

void CsvWriter::BeginDisk(const DiskPlace& place) {
    placeFields_.clear();
    for (const std::string_view text : {std::string_view(place.library.name), std::string_view(place.box.name),
                                        std::string_view(place.bin.name), std::string_view(place.disk.name),
                                        std::string_view(place.disk.label)}) {
        AppendField(text, placeFields_);
        // The label gets a comma after it too, so the fields of a file can follow directly.
        placeFields_.push_back(',');
    }
}

void CsvWriter::File(const DiskPlace&, const FileView& file) {
    std::string& out = output_.Text();
    out += placeFields_;
    AppendField(DirectoryFromRoot(file.directory), out);
    out.push_back(',');
    AppendField(file.name, out);
    out.push_back(',');
    AppendNumber(file.size, out);
    out.push_back(',');
    AppendIsoDateTime(file.dateTime, out);
    out.push_back(',');
    AppendAttributeLetters(file.attributes, out);
    out.push_back(',');
    AppendField(file.comment, out);
    out += "\r\n";
    output_.Pass();
}

void CsvWriter::EndDisk(const DiskPlace&, std::size_t fileCount) {
    if (fileCount != 0) return;
    output_.Text() += placeFields_;
    // placeFields_ already ends with a comma; five more make the six file columns empty and keep
    // the line at eleven fields.
    output_.Text() += ",,,,,\r\n";
    output_.Pass();
}

}  // namespace exporting
