#include "command_line/file_find.h"

#include "export/record_pass.h"
#include "platform/dos/host_name_spelling.h"
#include "search/list_order.h"
#include "search/search_text.h"
#include "store/file_record.h"
#include "store/record_glance.h"

namespace command_line {
namespace {

using store::FileRecord;

// A file found: its record's bytes and the index of its disk, if any.
struct Found {
    std::size_t bytesAt = 0;
    std::optional<std::size_t> disk;
};

}  // namespace

std::optional<std::string> SearchTextOf(std::string_view typed) {
    std::string codePage;
    if (!dos::DosSpellingOf(typed, codePage)) return std::nullopt;
    return search::LowerCase(codePage);
}

bool FindFiles(exporting::CatalogueSource& source, const exporting::CataloguePlaces& places,
               const FindCriteria& criteria, exporting::ExportWriter& writer,
               std::vector<exporting::DamageNotice>& damage, std::string& error, std::size_t& found) {
    std::vector<std::uint8_t> bytes;
    std::vector<Found> matches;
    const exporting::PassResult result = exporting::PassOverRecords(
        source, store::DataFile::Files, FileRecord::Length, FileRecord::TypeId,
        [&](std::uint32_t, store::ConstBytes record) {
            namespace glance = store::glance;
            if (glance::FileStatus(record) == store::RecordStatus::Deleted) return;
            if (criteria.name && !search::ContainsText(glance::FileName(record), *criteria.name)) return;
            if (criteria.comparison &&
                !search::DateMatches(*criteria.comparison, search::FileDateValue(glance::FileDateTime(record)),
                                     criteria.date))
                return;
            const std::optional<std::size_t> disk = places.DiskById(glance::FileDiskId(record));
            if (criteria.label && (!disk || !search::ContainsText(places.Disk(*disk).label, *criteria.label))) return;
            matches.push_back({bytes.size(), disk});
            bytes.insert(bytes.end(), record.begin(), record.end());
        });
    if (result.firstDamagedByte) damage.push_back({store::DataFile::Files, *result.firstDamagedByte});
    if (!result.readError.empty()) {
        error = std::string(store::DataFileName(store::DataFile::Files)) + ": " + result.readError;
        return false;
    }

    const auto recordOf = [&bytes](const Found& match) {
        return store::ConstBytes(bytes.data() + match.bytesAt, FileRecord::Length);
    };
    std::vector<std::string_view> names;
    names.reserve(matches.size());
    for (const Found& match : matches) names.push_back(store::glance::FileName(recordOf(match)));

    static const exporting::Repository NoRepository;
    static const store::VolRecord NoDisk;
    std::optional<std::size_t> previousDisk;
    bool first = true;
    for (const std::size_t index : search::ListOrder(names)) {
        const Found& match = matches[index];
        const exporting::FileView file = exporting::FileView::Of(recordOf(match));
        const auto& ancestry = match.disk ? places.AncestryOf(*match.disk) : exporting::CataloguePlaces::Ancestry{};
        const exporting::DiskPlace place =
            match.disk ? exporting::DiskPlace{places.Library(ancestry.library), places.Box(ancestry.box),
                                              places.Bin(ancestry.bin), places.Disk(*match.disk)}
                       : exporting::DiskPlace{NoRepository, NoRepository, NoRepository, NoDisk};
        if (first || match.disk != previousDisk) writer.BeginDisk(place);
        first = false;
        previousDisk = match.disk;
        writer.File(place, file);
    }
    writer.Finish();
    found = matches.size();
    return true;
}

}  // namespace command_line
