#include "platform/fat/file_content.h"

#include <algorithm>
#include <cstring>

#include "platform/fat/chain_ownership.h"
#include "platform/fat/fat_errors.h"

namespace fat {
namespace {

constexpr std::uint64_t MaximumFileSize = 0xFFFFFFFFu;

std::uint32_t ClustersFor(std::uint64_t bytes, std::uint32_t bytesPerCluster)
{
    return std::uint32_t((bytes + bytesPerCluster - 1) / bytesPerCluster);
}

// The medium sector that holds byte `offset` of a file stored in `clusters`.
std::uint64_t SectorAt(const VolumeGeometry& g, const std::vector<std::uint32_t>& clusters, std::uint64_t offset)
{
    std::uint32_t cluster = clusters[offset / g.BytesPerCluster()];
    return g.FirstSectorOfCluster(cluster) + (offset % g.BytesPerCluster()) / g.BytesPerSector();
}

// Whole sectors from `offset` to the end of its cluster and of the clusters
// that follow it on the medium, so that adjacent sectors go in one request.
std::uint64_t SectorsLeftInRun(const VolumeGeometry& g, const std::vector<std::uint32_t>& clusters,
                               std::uint64_t offset)
{
    std::size_t index = std::size_t(offset / g.BytesPerCluster());
    std::size_t last = index;
    while (last + 1 < clusters.size() && clusters[last + 1] == clusters[last] + 1)
        ++last;
    std::uint64_t runEnd = std::uint64_t(last + 1) * g.BytesPerCluster();
    return (runEnd - offset) / g.BytesPerSector();
}

// Bytes [offset, offset + length) of what is being written: zeros before
// `dataStart`, the caller's data from there on.
void CopyWrittenBytes(std::uint8_t* out, std::uint64_t offset, std::size_t length, std::uint64_t dataStart,
                      const std::uint8_t* data)
{
    std::size_t zeros = offset < dataStart ? std::size_t(std::min<std::uint64_t>(length, dataStart - offset)) : 0;
    std::memset(out, 0, zeros);
    if (zeros < length)
        std::memcpy(out + zeros, data + (offset + zeros - dataStart), length - zeros);
}

// Writes bytes [start, end) of the file into `clusters`, of which the first
// `existing` already belonged to it (their other bytes are kept).
dos::DosError WriteRegion(FatVolume& volume, const std::vector<std::uint32_t>& clusters, std::size_t existing,
                          std::uint64_t start, std::uint64_t end, std::uint64_t dataStart, const std::uint8_t* data)
{
    const VolumeGeometry& g = volume.Geometry();
    std::uint32_t bytesPerSector = g.BytesPerSector();
    std::vector<std::uint8_t> buffer;
    std::uint64_t offset = start;
    while (offset < end) {
        std::uint32_t inSector = std::uint32_t(offset % bytesPerSector);
        std::uint64_t sector = SectorAt(g, clusters, offset);
        std::uint64_t left = end - offset;
        if (inSector == 0 && left >= bytesPerSector) {
            std::uint64_t whole = left / bytesPerSector;
            std::uint64_t room = SectorsLeftInRun(g, clusters, offset);
            std::uint32_t run = std::uint32_t(std::min(whole, room));
            std::size_t bytes = std::size_t(run) * bytesPerSector;
            // A last part of a sector right after the run, in a cluster new
            // to the file (nothing of it to keep), goes in the same request.
            std::size_t tail = 0;
            if (run == whole && run < room && left > bytes && (offset + bytes) / g.BytesPerCluster() >= existing)
                tail = std::size_t(left - bytes);
            buffer.assign(bytes + (tail > 0 ? bytesPerSector : 0), 0);
            CopyWrittenBytes(buffer.data(), offset, bytes + tail, dataStart, data);
            if (dos::DosError e = volume.WriteSectors(sector, run + (tail > 0 ? 1 : 0), buffer.data()))
                return e;
            offset += bytes + tail;
            continue;
        }
        std::size_t cover = std::size_t(std::min<std::uint64_t>(bytesPerSector - inSector, left));
        buffer.assign(bytesPerSector, 0);
        if (offset / g.BytesPerCluster() < existing) {
            if (dos::DosError e = volume.ReadSectors(sector, 1, buffer.data()))
                return e;
        }
        CopyWrittenBytes(buffer.data() + inSector, offset, cover, dataStart, data);
        if (dos::DosError e = volume.WriteSectors(sector, 1, buffer.data()))
            return e;
        offset += cover;
    }
    return dos::error::None;
}

// Makes `added` a chain of its own in the FAT, then hangs it on the file's
// chain (or, for an empty file, on its entry, which the caller writes).
dos::DosError LinkNewClusters(FatVolume& volume, OpenFile& file, const std::vector<std::uint32_t>& added)
{
    if (added.empty())
        return dos::error::None;
    FatTable& fat = volume.Fat();
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (dos::DosError e = fat.Set(added[i], i + 1 < added.size() ? added[i + 1] : fat.EndOfChain()))
            return e;
    }
    if (file.chain.empty()) {
        file.record.firstCluster = std::uint16_t(added.front());
        return volume.FlushFat();
    }
    // The link goes out after the new chain, so that the file's chain never
    // runs into free clusters; in one sector both go out in one write.
    if (!fat.OneChangedSectorHolds(file.chain.back()))
        if (dos::DosError e = volume.FlushFat())
            return e;
    if (dos::DosError e = fat.Set(file.chain.back(), added.front()))
        return e;
    return volume.FlushFat();
}

dos::DosError WriteEntry(FatVolume& volume, OpenFile& file, dos::DosDateTime now)
{
    file.record.writeDate = now.date;
    file.record.writeTime = now.time;
    file.record.attributes |= dos::attribute::Archive;
    if (dos::DosError e = WriteRecord(volume, file.place, file.record))
        return e;
    return volume.FlushDirectories();
}

}  // namespace

dos::DosError LoadFile(FatVolume& volume, const EntryPlace& place, OpenFile& file)
{
    DirectoryRecord record;
    if (dos::DosError e = ReadRecord(volume, place, record))
        return e;
    if (record.attributes & (dos::attribute::Directory | dos::attribute::VolumeLabel))
        return DamagedStructure;
    file.place = place;
    file.record = record;
    file.chain.clear();
    file.reloadNeeded = false;
    if (record.firstCluster == 0)
        return record.size == 0 ? dos::error::None : DamagedStructure;
    if (dos::DosError e = volume.ReadChain(record.firstCluster, file.chain))
        return e;
    if (ClustersFor(record.size, volume.Geometry().BytesPerCluster()) > file.chain.size())
        return DamagedStructure;
    return dos::error::None;
}

dos::DosError ReadFileData(FatVolume& volume, const OpenFile& file, std::uint32_t position, std::uint8_t* buffer,
                           std::size_t count, std::size_t& done)
{
    done = 0;
    std::uint32_t size = file.record.size;
    if (position >= size || count == 0)
        return dos::error::None;
    const VolumeGeometry& g = volume.Geometry();
    std::uint32_t bytesPerSector = g.BytesPerSector();
    std::uint64_t offset = position;
    std::uint64_t end = offset + std::min<std::uint64_t>(count, size - position);
    std::vector<std::uint8_t> sectorBytes(bytesPerSector);
    while (offset < end) {
        std::uint32_t inSector = std::uint32_t(offset % bytesPerSector);
        std::uint64_t sector = SectorAt(g, file.chain, offset);
        std::uint64_t left = end - offset;
        std::size_t advance = 0;
        if (inSector == 0 && left >= bytesPerSector) {
            std::uint32_t run =
                std::uint32_t(std::min<std::uint64_t>(left / bytesPerSector, SectorsLeftInRun(g, file.chain, offset)));
            if (dos::DosError e = volume.ReadSectors(sector, run, buffer + done))
                return e;
            advance = std::size_t(run) * bytesPerSector;
        } else {
            if (dos::DosError e = volume.ReadSectors(sector, 1, sectorBytes.data()))
                return e;
            advance = std::size_t(std::min<std::uint64_t>(bytesPerSector - inSector, left));
            std::memcpy(buffer + done, sectorBytes.data() + inSector, advance);
        }
        offset += advance;
        done += advance;
    }
    return dos::error::None;
}

dos::DosError WriteFileData(FatVolume& volume, OpenFile& file, std::uint32_t position, const std::uint8_t* data,
                            std::size_t count, std::size_t& done, dos::DosDateTime now)
{
    done = 0;
    if (count == 0)
        return dos::error::None;
    std::uint32_t bytesPerCluster = volume.Geometry().BytesPerCluster();
    std::uint64_t size = file.record.size;
    std::uint64_t end = std::min<std::uint64_t>(std::uint64_t(position) + count, MaximumFileSize);
    if (end <= position)
        return dos::error::DiskFull;
    std::uint64_t start = std::min<std::uint64_t>(size, position);

    std::size_t existing = file.chain.size();
    std::uint32_t needed = ClustersFor(end, bytesPerCluster);
    std::vector<std::uint32_t> added;
    bool diskFull = false;
    if (needed > existing) {
        if (dos::DosError e = volume.Fat().FindFree(needed - std::uint32_t(existing), added))
            return e;
        if (added.size() < needed - existing) {
            diskFull = true;
            std::uint64_t fits = std::uint64_t(existing + added.size()) * bytesPerCluster;
            if (fits <= position)
                return dos::error::DiskFull;
            end = fits;
        }
    }
    std::vector<std::uint32_t> clusters = file.chain;
    clusters.insert(clusters.end(), added.begin(), added.end());

    if (dos::DosError e = WriteRegion(volume, clusters, existing, start, end, position, data))
        return e;
    if (dos::DosError e = LinkNewClusters(volume, file, added))
        return e;
    file.chain = std::move(clusters);
    file.record.size = std::uint32_t(std::max(size, end));
    if (dos::DosError e = WriteEntry(volume, file, now))
        return e;
    done = std::size_t(end - position);
    return diskFull ? dos::error::DiskFull : dos::error::None;
}

dos::DosError SetFileLength(FatVolume& volume, OpenFile& file, std::uint32_t length, dos::DosDateTime now)
{
    std::uint32_t bytesPerCluster = volume.Geometry().BytesPerCluster();
    std::uint32_t size = file.record.size;
    if (length == size)
        return dos::error::None;

    if (length > size) {
        std::size_t existing = file.chain.size();
        std::uint32_t needed = ClustersFor(length, bytesPerCluster);
        std::vector<std::uint32_t> added;
        if (needed > existing) {
            if (dos::DosError e = volume.Fat().FindFree(needed - std::uint32_t(existing), added))
                return e;
            if (added.size() < needed - existing)
                return dos::error::DiskFull;
        }
        std::vector<std::uint32_t> clusters = file.chain;
        clusters.insert(clusters.end(), added.begin(), added.end());
        if (dos::DosError e = WriteRegion(volume, clusters, existing, size, length, length, nullptr))
            return e;
        if (dos::DosError e = LinkNewClusters(volume, file, added))
            return e;
        file.chain = std::move(clusters);
        file.record.size = length;
        return WriteEntry(volume, file, now);
    }

    std::uint32_t keep = ClustersFor(length, bytesPerCluster);
    if (keep < file.chain.size())
        if (dos::DosError e = CheckChainIsItsOwn(volume, file.chain))
            return e;
    file.record.size = length;
    if (keep == 0)
        file.record.firstCluster = 0;
    if (dos::DosError e = WriteEntry(volume, file, now))
        return e;
    if (keep >= file.chain.size())
        return dos::error::None;
    std::vector<std::uint32_t> tail(file.chain.begin() + keep, file.chain.end());
    if (keep > 0) {
        // Cut first, free after: the file's chain never runs into a free cluster.
        if (dos::DosError e = volume.Fat().Set(file.chain[keep - 1], volume.Fat().EndOfChain()))
            return e;
        if (dos::DosError e = volume.FlushFat())
            return e;
    }
    file.chain.resize(keep);
    return FreeClusters(volume, tail);
}

dos::DosError FreeClusters(FatVolume& volume, const std::vector<std::uint32_t>& clusters)
{
    for (std::uint32_t cluster : clusters) {
        if (dos::DosError e = volume.Fat().Set(cluster, 0))
            return e;
    }
    return volume.FlushFat();
}

}  // namespace fat
