#pragma once
// `diskwright find`: the lines of a file search (export/file_lines.h) with
// the rules of the Search menu's searches: the name's pattern and the
// label's text found anywhere in them, the case of "A" to "Z" ignored
// (search_text.h); the file's date the same as, after or before the date
// given, the time of day playing no part (date_value.h). Every criterion
// given must hold.

#include <optional>
#include <string>
#include <vector>

#include "export/catalogue_places.h"
#include "export/export_writer.h"
#include "search/date_value.h"

namespace command_line {

struct FindCriteria {
    std::optional<std::string> name;   // code page, lower case
    std::optional<std::string> label;  // code page, lower case
    std::optional<search::DateComparison> comparison;
    std::int32_t date = 0;  // year * 10000 + month * 100 + day
};

// Texts typed in UTF-8 as the code page the records hold, lowered. A text
// with a character the code page has not can match nothing: nullopt.
std::optional<std::string> SearchTextOf(std::string_view typed);

// Hands every file found to `writer` in order and returns how many there
// were; false with `error` when DWFILES.DAT could not be read.
bool FindFiles(exporting::CatalogueSource& source, const exporting::CataloguePlaces& places,
               const FindCriteria& criteria, exporting::ExportWriter& writer,
               std::vector<exporting::DamageNotice>& damage, std::string& error, std::size_t& found);

}  // namespace command_line
