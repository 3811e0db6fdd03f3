#include "platform/fat/sector_cache.h"

#include "platform/fat/fat_errors.h"

namespace fat {
namespace {

// Enough for the whole directory tree of any floppy; a larger volume drops
// unchanged sectors when the cache is full.
constexpr std::size_t MaximumCachedSectors = 2048;

}  // namespace

SectorCache::SectorCache(BlockDevice& device) : device_(device) {}

void SectorCache::MakeRoom()
{
    if (sectors_.size() < MaximumCachedSectors)
        return;
    for (auto it = sectors_.begin(); it != sectors_.end();) {
        if (it->second.changed)
            ++it;
        else
            it = sectors_.erase(it);
    }
}

dos::DosError SectorCache::Read(std::uint64_t sector, const std::uint8_t*& bytes)
{
    auto it = sectors_.find(sector);
    if (it == sectors_.end()) {
        MakeRoom();
        Entry entry;
        entry.bytes.resize(device_.SectorSize());
        DeviceStatus status = device_.Read(sector, 1, entry.bytes.data());
        if (status != DeviceStatus::Ok)
            return ReadError(status);
        it = sectors_.emplace(sector, std::move(entry)).first;
    }
    bytes = it->second.bytes.data();
    return dos::error::None;
}

dos::DosError SectorCache::Change(std::uint64_t sector, std::uint8_t*& bytes)
{
    const std::uint8_t* readOnly = nullptr;
    if (dos::DosError e = Read(sector, readOnly))
        return e;
    Entry& entry = sectors_[sector];
    entry.changed = true;
    bytes = entry.bytes.data();
    return dos::error::None;
}

std::uint8_t* SectorCache::Fill(std::uint64_t sector)
{
    MakeRoom();
    Entry& entry = sectors_[sector];
    entry.bytes.assign(device_.SectorSize(), 0);
    entry.changed = true;
    return entry.bytes.data();
}

dos::DosError SectorCache::Flush()
{
    // Adjacent changed sectors go to the medium in one request.
    std::vector<std::uint8_t> run;
    for (auto it = sectors_.begin(); it != sectors_.end();) {
        if (!it->second.changed) {
            ++it;
            continue;
        }
        std::uint64_t first = it->first;
        std::uint32_t count = 0;
        run.clear();
        auto end = it;
        while (end != sectors_.end() && end->second.changed && end->first == first + count) {
            run.insert(run.end(), end->second.bytes.begin(), end->second.bytes.end());
            ++count;
            ++end;
        }
        if (DeviceStatus status = device_.Write(first, count, run.data()); status != DeviceStatus::Ok)
            return WriteError(status);
        for (; it != end; ++it)
            it->second.changed = false;
    }
    return dos::error::None;
}

bool SectorCache::HasChanges() const
{
    for (const auto& [sector, entry] : sectors_) {
        if (entry.changed)
            return true;
    }
    return false;
}

void SectorCache::Drop()
{
    sectors_.clear();
}

}  // namespace fat
