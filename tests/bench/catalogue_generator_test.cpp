// The generated catalogue reads back through the store as one the program
// made: every record of every file, linked to its parents, and identifier
// counters that the next new records continue from.

#include <gtest/gtest.h>

#include <algorithm>

#include "bench/catalogue_generator.h"
#include "store/records.h"
#include "store/settings.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using store::DataFile;

class CatalogueGeneratorTest : public StoreTest {};

TEST_F(CatalogueGeneratorTest, SmallShapeReadsBackLinkedAndContinuable) {
    bench::CatalogueShape shape{.libraries = 2, .boxesPerLibrary = 3, .binsPerBox = 2, .disksPerBin = 2,
                                .filesPerDisk = 25, .mailedEvery = 5, .correspondents = 2};
    bench::CatalogueSummary summary;
    std::string error;
    ASSERT_TRUE(bench::GenerateCatalogue(start_->HostFolder(), shape, summary, error)) << error;
    EXPECT_EQ(summary.disks, 24);
    EXPECT_EQ(summary.files, 600);
    EXPECT_EQ(summary.mailedDisks, 5);

    store::LoadSettings();
    for (DataFile file : store::AllDataFiles) ASSERT_EQ(store::OpenDataFile(file), store::FileState::HasRecords);
    const auto libraries = store::ReadAllRecords<store::LibRecord>(store::GetDataFile(DataFile::Library));
    const auto boxes = store::ReadAllRecords<store::BoxRecord>(store::GetDataFile(DataFile::Box));
    const auto bins = store::ReadAllRecords<store::BinRecord>(store::GetDataFile(DataFile::Bin));
    const auto disks = store::ReadAllRecords<store::VolRecord>(store::GetDataFile(DataFile::Volume));
    const auto files = store::ReadAllRecords<store::FileRecord>(store::GetDataFile(DataFile::Files));
    const auto ticklers = store::ReadAllRecords<store::TicklerRecord>(store::GetDataFile(DataFile::Tickler));
    ASSERT_EQ(libraries.size(), 2u);
    ASSERT_EQ(boxes.size(), 6u);
    ASSERT_EQ(bins.size(), 12u);
    ASSERT_EQ(disks.size(), 24u);
    ASSERT_EQ(files.size(), 600u);
    ASSERT_EQ(ticklers.size(), 5u);

    for (const store::BinRecord& bin : bins) EXPECT_EQ(boxes[std::size_t(bin.boxId)].libraryId, bin.libraryId);
    for (const store::VolRecord& disk : disks) {
        EXPECT_EQ(bins[std::size_t(disk.binId)].boxId, disk.boxId);
        EXPECT_EQ(disk.status == store::RecordStatus::Mailed, disk.identifier % 5 == 0);
        if (disk.status != store::RecordStatus::Mailed) continue;
        auto tickler = store::ReadRecordAt<store::TicklerRecord>(store::GetDataFile(DataFile::Tickler),
                                                                  disk.ticklerPosition);
        ASSERT_TRUE(tickler);
        EXPECT_EQ(tickler->diskPosition, disk.position);
        EXPECT_TRUE(store::ReadRecordAt<store::CorRecord>(store::GetDataFile(DataFile::Correspondent),
                                                          disk.correspondentPosition));
    }
    for (const store::FileRecord& file : files) {
        const store::VolRecord& disk = disks[std::size_t(file.diskId)];
        EXPECT_EQ(file.binId, disk.binId);
        EXPECT_EQ(file.libraryId, disk.libraryId);
    }
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const store::FileRecord& file) { return file.name.starts_with("QZ"); }),
              6);

    const auto place = store::PlaceNewRecord(store::Level::Disk);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->identifier, 24);
    EXPECT_EQ(place->position, 24 * std::int32_t(store::VolRecord::Length));
}

}  // namespace
}  // namespace store_test
