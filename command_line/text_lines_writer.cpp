#include "command_line/text_lines_writer.h"

namespace command_line {

void TextLinesWriter::File(const exporting::DiskPlace& place, const exporting::FileView& file) {
    std::string& out = output_.Text();
    if (!place.disk.name.empty()) {
        exporting::AppendText(place.library.name, out);
        out.push_back('/');
        exporting::AppendText(place.box.name, out);
        out.push_back('/');
        exporting::AppendText(place.bin.name, out);
        out.push_back('/');
        exporting::AppendText(place.disk.name, out);
    }
    out.push_back('\t');
    const std::string_view directory = exporting::DirectoryFromRoot(file.directory);
    exporting::AppendText(directory, out);
    if (directory != "\\") out.push_back('\\');
    exporting::AppendText(file.name, out);
    out.push_back('\t');
    out += std::to_string(file.size);
    out.push_back('\t');
    exporting::AppendIsoDateTime(file.dateTime, out);
    out.push_back('\n');
    output_.Pass();
}

}  // namespace command_line
