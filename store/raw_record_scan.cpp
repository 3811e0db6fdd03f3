#include "store/raw_record_scan.h"

#include <vector>

#include "platform/dos/dos.h"
#include "store/start_directory.h"

namespace store {
namespace {

// Large reads keep a pass over a million records to a few hundred DOS calls.
constexpr std::size_t ChunkRecords = 512;

}  // namespace

bool ScanRecordSlices(DataFile file, std::uint32_t recordLength,
                      const std::function<void(std::uint32_t position, std::span<const std::uint8_t> bytes)>& visit,
                      std::uint32_t& length) {
    return ScanRecordRuns(
        file, recordLength,
        [recordLength, &visit](std::uint32_t position, std::span<const std::uint8_t> bytes) {
            for (std::size_t at = 0; at < bytes.size(); at += recordLength, position += recordLength)
                visit(position, bytes.subspan(at, recordLength));
        },
        length);
}

bool ScanRecordRuns(DataFile file, std::uint32_t recordLength,
                    const std::function<void(std::uint32_t position, std::span<const std::uint8_t> bytes)>& visit,
                    std::uint32_t& length) {
    length = 0;
    RecordFile& recordFile = GetDataFile(file);
    if (!recordFile.IsOpen() || recordLength == 0) return false;
    recordFile.Stream().Flush();
    recordFile.Stream().ClearError();
    dos::FileHandle handle = 0;
    if (dos::Open(StartDirectoryPath(DataFileName(file)), dos::OpenMode::Read, handle) != dos::error::None) return false;
    bool read = dos::Length(handle, length) == dos::error::None;
    std::vector<std::uint8_t> chunk(std::size_t(recordLength) * ChunkRecords);
    std::uint32_t position = 0;
    while (read && position + recordLength <= length) {
        std::size_t done = 0;
        if (dos::Read(handle, chunk.data(), chunk.size(), done) != dos::error::None || done < recordLength) {
            read = false;
            break;
        }
        const std::size_t whole = done - done % recordLength;
        visit(position, std::span<const std::uint8_t>(chunk.data(), whole));
        position += std::uint32_t(whole);
        // A read that ended inside a record: take up again at that record.
        if (done % recordLength != 0) {
            std::uint32_t ignored = 0;
            read = dos::Seek(handle, position, dos::SeekOrigin::Begin, ignored) == dos::error::None;
        }
    }
    dos::Close(handle);
    return read;
}

}  // namespace store
