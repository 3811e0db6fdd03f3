#include "store/record_deletions.h"

#include <unordered_map>

namespace store {
namespace {

// Deleting a repository counts every file record below it, a hundred
// thousand in one pass for a big library: hashed, per file.
using CountsByPosition = std::unordered_map<std::int32_t, std::uint32_t>;

std::unordered_map<const RecordFile*, CountsByPosition>& Counts() {
    static std::unordered_map<const RecordFile*, CountsByPosition> counts;
    return counts;
}

}  // namespace

std::uint32_t DeletionsAt(const RecordFile& file, std::int32_t position) {
    const auto inFile = Counts().find(&file);
    if (inFile == Counts().end()) return 0;
    const auto found = inFile->second.find(position);
    return found == inFile->second.end() ? 0 : found->second;
}

void CountDeletion(const RecordFile& file, std::int32_t position) { ++Counts()[&file][position]; }

void CountDeletions(const RecordFile& file, std::span<const std::int32_t> positions) {
    CountsByPosition& counts = Counts()[&file];
    for (std::int32_t position : positions) ++counts[position];
}

}  // namespace store
