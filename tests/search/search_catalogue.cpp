#include "search_catalogue.h"

#include <cstdint>
#include <string>

#include "store/records.h"
#include "temporary_start_directory.h"

namespace search_test {
namespace {

template <class Record>
Record Head(std::int32_t identifier, std::size_t length, const char* name, const char* comment,
            std::uint8_t colour, store::RecordStatus status = store::RecordStatus::Active) {
    Record record;
    record.identifier = identifier;
    record.position = std::int32_t(identifier * std::int32_t(length));
    record.name = name;
    record.comment = comment;
    record.colour = colour;
    record.status = status;
    return record;
}

store::VolRecord Disk(std::int32_t identifier, const char* name, const char* label, std::int32_t freeSpace,
                      const store::BinRecord& bin, store::RecordStatus status = store::RecordStatus::Active) {
    auto disk = Head<store::VolRecord>(identifier, store::VolRecord::Length, name, "", store::colour::Blue, status);
    disk.libraryId = bin.libraryId;
    disk.boxId = bin.boxId;
    disk.binId = bin.identifier;
    disk.capacity = 1457664;
    disk.freeSpace = freeSpace;
    disk.label = label;
    disk.drive = "A";
    disk.scanned = 1;
    return disk;
}

}  // namespace

bool BuildSearchCatalogue() {
    using store::RecordStatus;
    const auto one = Head<store::LibRecord>(0, store::LibRecord::Length, "Library One", "Programs and papers",
                                            store::colour::Blue);
    const auto unlimited = Head<store::LibRecord>(1, store::LibRecord::Length, "Unlimited", "Games without end",
                                                  store::colour::Green);
    const auto old = Head<store::LibRecord>(2, store::LibRecord::Length, "Old Library", "Gone", store::colour::Red,
                                            RecordStatus::Deleted);
    auto utilities = Head<store::BoxRecord>(0, store::BoxRecord::Length, "Utilities", "Tools of the trade", 0);
    utilities.libraryId = one.identifier;
    auto spare = Head<store::BoxRecord>(1, store::BoxRecord::Length, "Spare Box", "Odds and ends", 0);
    spare.libraryId = unlimited.identifier;
    auto limbo = Head<store::BoxRecord>(2, store::BoxRecord::Length, "Limbo", "Lost", 0, RecordStatus::Deleted);
    limbo.libraryId = one.identifier;
    auto drawer = Head<store::BinRecord>(0, store::BinRecord::Length, "Disk Drawer", "Daily", 0);
    drawer.libraryId = one.identifier;
    drawer.boxId = utilities.identifier;
    auto linen = Head<store::BinRecord>(1, store::BinRecord::Length, "Linen Bin", "Soft", 0);
    linen.libraryId = unlimited.identifier;
    linen.boxId = spare.identifier;

    auto tools = Disk(0, "Linux Tools", "LINUXTOOLS", 1000000, drawer);
    tools.comment = "Kernel and more";
    auto letters = Disk(1, "Letters", "LETTERS", 512, drawer);
    const auto lost = Disk(2, "Lost Disk", "LOST", 700000, drawer, RecordStatus::Deleted);
    const auto games = Disk(3, "Games", "GAMES", 512, linen);
    auto loaned = Disk(4, "Loaned", "LOANED", 4096, linen, RecordStatus::Mailed);
    loaned.correspondentPosition = 0;

    for (const auto& library : {one, unlimited, old})
        if (!store::WriteRepositoryRecord(library)) return false;
    for (const auto& box : {utilities, spare, limbo})
        if (!store::WriteRepositoryRecord(box)) return false;
    for (const auto& bin : {drawer, linen})
        if (!store::WriteRepositoryRecord(bin)) return false;
    for (const auto& disk : {tools, letters, lost, games, loaned})
        if (!store::WriteRepositoryRecord(disk)) return false;

    struct File {
        const store::VolRecord& disk;
        const char* directory;
        const char* name;
        std::uint32_t dateTime;
        RecordStatus status;
    };
    const File files[] = {
        {tools, " :\\", "README.TXT", PackedDate(1993, 1, 1), RecordStatus::Active},
        {tools, " :\\BIN", "SETUP.EXE", PackedDate(1993, 2, 15), RecordStatus::Active},
        {letters, " :\\", "OLDNOTE.TXT", PackedDate(1993, 1, 1), RecordStatus::Deleted},
        {letters, " :\\", "README.TXT", PackedDate(1992, 12, 31, 23), RecordStatus::Active},
        {letters, " :\\", "AUNT.TXT", PackedDate(1993, 1, 2, 0), RecordStatus::Active},
        {games, " :\\", "DOOM.EXE", PackedDate(1992, 2, 29), RecordStatus::Active},
    };
    store::RecordFile& fileRecords = store::GetDataFile(store::DataFile::Files);
    for (const File& file : files) {
        store::FileRecord record;
        record.libraryId = file.disk.libraryId;
        record.boxId = file.disk.boxId;
        record.binId = file.disk.binId;
        record.diskId = file.disk.identifier;
        record.position = std::int32_t(fileRecords.Stream().Length());
        record.status = file.status;
        record.directory = file.directory;
        record.name = file.name;
        record.size = 1000;
        record.dateTime = file.dateTime;
        record.attributes = 0x20;
        if (store::WriteRecord(fileRecords, record) != store::StreamError::None) return false;
    }
    fileRecords.Stream().Flush();
    return true;
}

bool WriteSearchCatalogue(const std::filesystem::path& folder) {
    store_test::TemporaryStartDirectory start;
    store_test::TemporaryStartDirectory::ResetStore();
    for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                 store::DataFile::Volume, store::DataFile::Files}) {
        if (store::OpenDataFile(file) == store::FileState::Closed) return false;
    }
    if (!BuildSearchCatalogue()) return false;
    store::CloseDataFiles();
    std::filesystem::create_directories(folder);
    for (const char* name : SearchCatalogueFiles) {
        std::filesystem::copy_file(start.HostPath(name), folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return true;
}

}  // namespace search_test
