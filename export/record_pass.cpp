#include "export/record_pass.h"

#include <vector>

namespace exporting {
namespace {

constexpr std::size_t ChunkRecords = 2048;

}  // namespace

PassResult PassOverRecords(CatalogueSource& source, store::DataFile file, std::size_t recordLength,
                           std::uint16_t typeId, const RecordVisit& visit) {
    PassResult result;
    const std::uint64_t length = source.Length(file);
    std::vector<std::uint8_t> chunk(recordLength * ChunkRecords);
    std::uint64_t position = 0;
    while (position < length) {
        const long long got = source.ReadAt(file, position, chunk.data(), chunk.size(), result.readError);
        if (got < 0) return result;
        const auto whole = std::size_t(got) / recordLength * recordLength;
        for (std::size_t at = 0; at < whole; at += recordLength) {
            const std::span<const std::uint8_t> bytes(chunk.data() + at, recordLength);
            if (HoldsType(bytes, typeId))
                visit(std::uint32_t(position + at), bytes);
            else if (!result.firstDamagedByte)
                result.firstDamagedByte = position + at;
        }
        if (whole < chunk.size()) {
            // The end of the file: what is left is shorter than a record.
            if (std::size_t(got) > whole && !result.firstDamagedByte) result.firstDamagedByte = position + whole;
            break;
        }
        position += whole;
    }
    return result;
}

std::size_t ReadRecordsAt(CatalogueSource& source, store::DataFile file, std::size_t recordLength,
                          std::uint32_t position, std::size_t count, std::vector<std::uint8_t>& bytes) {
    bytes.resize(recordLength * count);
    std::string error;
    const long long got = source.ReadAt(file, position, bytes.data(), bytes.size(), error);
    if (got <= 0) return 0;
    return std::size_t(got) / recordLength;
}

}  // namespace exporting
