/*
 * Prepares the typed texts and searches the file records with them. SearchTextOf brings a text
 * into the form the comparisons use. FindFiles folds the criteria into one test and leaves the
 * walk over the records to ExportFileLines, which gets the writer and the count as well.
 */
#include "command_line/file_find.h"

#include "export/file_lines.h"
#include "platform/dos/host_name_spelling.h"
#include "search/search_text.h"
#include "store/record_glance.h"

namespace command_line {

std::optional<std::string> SearchTextOf(std::string_view typed) {
    std::string codePage;
    if (!dos::DosSpellingOf(typed, codePage)) return std::nullopt;
    return search::LowerCase(codePage);
}

bool FindFiles(exporting::CatalogueSource& source, const exporting::CataloguePlaces& places,
               const FindCriteria& criteria, exporting::ExportWriter& writer,
               std::vector<exporting::DamageNotice>& damage, std::string& error, std::size_t& found) {
    // A criterion that is not set lets the record pass; the first one that fails rejects it.
    const auto test = [&](store::ConstBytes record, std::optional<std::size_t> disk) {
        namespace glance = store::glance;
        if (criteria.name && !search::FieldContainsText(glance::FileNameSlot(record), store::FileRecord::NameWidth, *criteria.name)) return false;
        if (criteria.comparison &&
            !search::DateMatches(*criteria.comparison, search::FileDateValue(glance::FileDateTime(record)),
                                 criteria.date))
            return false;
        // A record without a disk has no label to compare, so it fails once a label is asked for.
        return !criteria.label || (disk && search::ContainsText(places.Disk(*disk).label, *criteria.label));
    };
    return exporting::ExportFileLines(source, places, test, writer, damage, error, found);
}

}  // namespace command_line
