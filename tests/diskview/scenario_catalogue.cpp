#include "scenario_catalogue.h"

#include <cstdint>
#include <string>

#include "store/records.h"
#include "temporary_start_directory.h"

namespace diskview_test {
namespace {

constexpr std::uint32_t Packed(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute) {
    return ((((year - 1980) << 9) | (month << 5) | day) << 16) | (hour << 11) | (minute << 5);
}

bool Written(store::StreamError error) { return error == store::StreamError::None; }

}  // namespace

bool WriteScenarioCatalogue(const std::filesystem::path& folder) {
    store_test::TemporaryStartDirectory start;
    store_test::TemporaryStartDirectory::ResetStore();
    for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                 store::DataFile::Volume, store::DataFile::Files}) {
        if (store::OpenDataFile(file) == store::FileState::Closed) return false;
    }
    store::LibRecord library;
    library.name = "Home";
    library.comment = "Papers of the house";
    library.colour = store::colour::Blue;
    store::BoxRecord box;
    box.name = "Letters Box";
    box.colour = store::colour::Green;
    store::BinRecord bin;
    bin.name = "1993";
    bin.colour = store::colour::Yellow;
    store::VolRecord disk;
    disk.name = "Letters";
    disk.comment = "Letters of 1993";
    disk.colour = store::colour::Blue;
    disk.capacity = 1457664;
    disk.freeSpace = 1450496;
    disk.sizeCode = store::disk_size::ThreeAndAHalfInch;
    disk.label = "LETTERS";
    disk.scanned = 1;
    if (!store::WriteRepositoryRecord(library) || !store::WriteRepositoryRecord(box) ||
        !store::WriteRepositoryRecord(bin) || !store::WriteRepositoryRecord(disk)) {
        return false;
    }

    struct File {
        const char* directory;
        const char* name;
        std::int32_t size;
        std::uint32_t dateTime;
        std::uint8_t attributes;
        const char* comment;
    };
    const File files[] = {
        {" :\\", "README.TXT", 23, Packed(1993, 5, 21, 16, 0), 0x20, "What this disk holds"},
        {" :\\LETTERS", "AUNT.TXT", 2345, Packed(1993, 5, 22, 19, 46), 0x20, ""},
        {" :\\LETTERS", "BANK.TXT", 812, Packed(1993, 5, 23, 23, 33), 0x21, "Loan"},
    };
    store::RecordFile& fileRecords = store::GetDataFile(store::DataFile::Files);
    for (const File& file : files) {
        store::FileRecord record;
        record.position = std::int32_t(fileRecords.Stream().Length());
        record.directory = file.directory;
        record.name = file.name;
        record.size = file.size;
        record.dateTime = file.dateTime;
        record.attributes = file.attributes;
        record.comment = file.comment;
        if (!Written(store::WriteRecord(fileRecords, record))) return false;
    }
    store::CloseDataFiles();

    std::filesystem::create_directories(folder);
    for (const char* name : ScenarioCatalogueFiles) {
        std::filesystem::copy_file(start.HostPath(name), folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return true;
}

}  // namespace diskview_test
