#include "command_line/text_lines_writer.h"

namespace command_line {
namespace {

// A control character of a name (a line break, an escape that a terminal
// would obey) shows as '?', so that a line stays one line of plain text.
// The bytes of a letter beyond ASCII are all above 0x7F.
void Visible(std::string& out, std::size_t from) {
    for (std::size_t at = from; at < out.size(); ++at)
        if (static_cast<unsigned char>(out[at]) < 0x20 || out[at] == 0x7F) out[at] = '?';
}

}  // namespace

void TextLinesWriter::File(const exporting::DiskPlace& place, const exporting::FileView& file) {
    std::string& out = output_.Text();
    std::size_t start = out.size();
    if (!place.disk.name.empty()) {
        exporting::AppendText(place.library.name, out);
        out.push_back('/');
        exporting::AppendText(place.box.name, out);
        out.push_back('/');
        exporting::AppendText(place.bin.name, out);
        out.push_back('/');
        exporting::AppendText(place.disk.name, out);
    }
    Visible(out, start);
    out.push_back('\t');
    start = out.size();
    const std::string_view directory = exporting::DirectoryFromRoot(file.directory);
    exporting::AppendText(directory, out);
    if (directory != "\\") out.push_back('\\');
    exporting::AppendText(file.name, out);
    Visible(out, start);
    out.push_back('\t');
    out += std::to_string(file.size);
    out.push_back('\t');
    exporting::AppendIsoDateTime(file.dateTime, out);
    out.push_back('\n');
    output_.Pass();
}

}  // namespace command_line
