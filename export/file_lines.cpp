/*
 * Collects the matching file records in one pass, then sorts them by name and writes them out. The
 * accepted records are copied one after another into a single buffer, and a Line remembers where
 * its copy starts. Nothing reaches the writer until the pass has succeeded, so a read error leaves
 * it without a row and without Finish.
 */
#include "export/file_lines.h"

#include "search/list_order.h"
#include "store/file_record.h"
#include "store/record_glance.h"

namespace exporting {
namespace {

using store::FileRecord;

// A line: where its record's bytes were kept, and the index of its disk.
struct Line {
    // An offset rather than a pointer, because the buffer may move as it grows.
    std::size_t bytesAt = 0;
    std::optional<std::size_t> disk;
};

}  // namespace

bool ExportFileLines(CatalogueSource& source, const CataloguePlaces& places, const FileLineTest& test,
                     ExportWriter& writer, std::vector<DamageNotice>& damage, std::string& error, std::size_t& found) {
    std::vector<std::uint8_t> bytes;
    std::vector<Line> lines;
    const PassResult result = PassOverRecords(
        source, store::DataFile::Files, FileRecord::Length, FileRecord::TypeId,
        [&](std::uint32_t, store::ConstBytes record) {
            if (store::glance::FileStatus(record) == store::RecordStatus::Deleted) return;
            const std::optional<std::size_t> disk = places.DiskById(store::glance::FileDiskId(record));
            if (!test(record, disk)) return;
            // The offset has to be taken before the insert below: the buffer's size at this moment
            // is where the record will start.
            lines.push_back({bytes.size(), disk});
            bytes.insert(bytes.end(), record.begin(), record.end());
        });
    // Noted before the read error is looked at, so the damage is reported even when the pass
    // fails.
    if (result.firstDamagedByte) damage.push_back({store::DataFile::Files, *result.firstDamagedByte});
    if (!result.readError.empty()) {
        error = std::string(store::DataFileName(store::DataFile::Files)) + ": " + result.readError;
        return false;
    }

    const auto recordOf = [&bytes](const Line& line) {
        return store::ConstBytes(bytes.data() + line.bytesAt, FileRecord::Length);
    };
    // These are views into `bytes`, which must not change from here on.
    std::vector<std::string_view> names;
    names.reserve(lines.size());
    for (const Line& line : lines) names.push_back(store::glance::FileName(recordOf(line)));

    // DiskPlace holds references, so a file without a disk needs real, empty objects to refer to.
    static const Repository NoRepository;
    static const store::VolRecord NoDisk;
    std::optional<std::size_t> previousDisk;
    bool first = true;
    for (const std::size_t index : search::ListOrder(names)) {
        const Line& line = lines[index];
        const auto& ancestry = line.disk ? places.AncestryOf(*line.disk) : CataloguePlaces::Ancestry{};
        const DiskPlace place = line.disk ? DiskPlace{places.Library(ancestry.library), places.Box(ancestry.box),
                                                      places.Bin(ancestry.bin), places.Disk(*line.disk)}
                                          : DiskPlace{NoRepository, NoRepository, NoRepository, NoDisk};
        // `first` is needed because previousDisk starts out empty, which would equal a first line
        // without a disk. Lines on disks 3, 3, none, 3 give three BeginDisk calls: before the
        // first, third and fourth.
        if (first || line.disk != previousDisk) writer.BeginDisk(place);
        first = false;
        previousDisk = line.disk;
        writer.File(place, FileView::Of(recordOf(line)));
    }
    writer.Finish();
    found = lines.size();
    return true;
}

}  // namespace exporting
