#pragma once
// JSON strings of the catalogue's texts: code page to UTF-8, quotes,
// backslashes and control characters escaped. For a page, "<", ">" and "&"
// are escaped too, so the data can stand inside a script element.

#include <string>
#include <string_view>

namespace exporting {

enum class JsonFor { File, Page };

void AppendJsonString(std::string_view codePageText, std::string& out, JsonFor use = JsonFor::File);
// A string already in UTF-8 (the ISO date, the attribute letters).
void AppendJsonUtf8(std::string_view text, std::string& out, JsonFor use = JsonFor::File);

}  // namespace exporting
