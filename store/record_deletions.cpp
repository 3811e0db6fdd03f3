#include "store/record_deletions.h"

#include <map>
#include <utility>

namespace store {
namespace {

// Few records are deleted in one run: a small ordered map is plenty.
std::map<std::pair<const RecordFile*, std::int32_t>, std::uint32_t>& Counts() {
    static std::map<std::pair<const RecordFile*, std::int32_t>, std::uint32_t> counts;
    return counts;
}

}  // namespace

std::uint32_t DeletionsAt(const RecordFile& file, std::int32_t position) {
    const auto found = Counts().find({&file, position});
    return found == Counts().end() ? 0 : found->second;
}

void CountDeletion(const RecordFile& file, std::int32_t position) { ++Counts()[{&file, position}]; }

}  // namespace store
