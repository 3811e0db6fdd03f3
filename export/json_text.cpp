#include "export/json_text.h"

#include "export/file_fields.h"

namespace exporting {

void AppendJsonUtf8(std::string_view text, std::string& out, JsonFor use) {
    static constexpr char Hex[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        const bool markup = use == JsonFor::Page && (c == '<' || c == '>' || c == '&');
        if (byte < 0x20 || byte == 0x7F || markup) {
            out += "\\u00";
            out.push_back(Hex[byte >> 4]);
            out.push_back(Hex[byte & 0x0F]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

void AppendJsonString(std::string_view codePageText, std::string& out, JsonFor use) {
    thread_local std::string utf8;
    utf8.clear();
    AppendText(codePageText, utf8);
    AppendJsonUtf8(utf8, out, use);
}

}  // namespace exporting
