#include "platform/fat/volume_label_writer.h"

#include <algorithm>
#include <vector>

#include "platform/fat/boot_sector.h"
#include "platform/fat/image_medium.h"

namespace fat {
namespace {

constexpr std::uint8_t VolumeLabelAttribute = 0x08;
// The extended parameter block: its signature, and where its label lies.
constexpr std::size_t ExtendedSignatureOffset = 38;
constexpr std::uint8_t ExtendedSignature = 0x29;
constexpr std::size_t BootLabelOffset = 43;

bool IsLabelSlot(const std::uint8_t* slot)
{
    return KindOfSlot(slot) == SlotKind::InUse && (slot[11] & VolumeLabelAttribute) != 0 &&
           slot[11] != LongNamePartAttributes;
}

}  // namespace

LabelWriteResult WriteVolumeLabel(const std::string& hostPath, const ShortName& label, dos::DosDateTime stamp)
{
    ImageMediumSource source(hostPath, MediumAccess::ReadWrite);
    std::unique_ptr<BlockDevice> device;
    if (source.Open(device) != DeviceStatus::Ok)
        return LabelWriteResult::Unwritable;
    if (device->IsWriteProtected())
        return LabelWriteResult::Unwritable;
    if (device->SectorSize() != BootSectorBytes && device->SetSectorSize(BootSectorBytes) != DeviceStatus::Ok)
        return LabelWriteResult::NotFat;
    std::vector<std::uint8_t> boot(BootSectorBytes);
    if (device->SectorCount() == 0 || device->Read(0, 1, boot.data()) != DeviceStatus::Ok)
        return LabelWriteResult::Unwritable;
    const GeometryResult layout = LayOutVolume(ReadBootParameters(std::span<const std::uint8_t, BootSectorBytes>(
        boot.data(), BootSectorBytes)));
    if (!layout.geometry)
        return LabelWriteResult::NotFat;
    const VolumeGeometry& geometry = *layout.geometry;
    if (device->SetSectorSize(geometry.BytesPerSector()) != DeviceStatus::Ok ||
        std::uint64_t(geometry.firstRootSector) + geometry.rootSectorCount > device->SectorCount())
        return LabelWriteResult::NotFat;

    std::vector<std::uint8_t> root(std::size_t(geometry.rootSectorCount) * geometry.BytesPerSector());
    if (device->Read(geometry.firstRootSector, geometry.rootSectorCount, root.data()) != DeviceStatus::Ok)
        return LabelWriteResult::Unwritable;
    const std::size_t slots = std::min<std::size_t>(root.size() / DirectorySlotBytes, geometry.parameters.rootEntryCount);
    std::size_t free = slots;
    for (std::size_t index = 0; index < slots; ++index) {
        const std::uint8_t* slot = root.data() + index * DirectorySlotBytes;
        const SlotKind kind = KindOfSlot(slot);
        if (kind == SlotKind::End) {
            free = std::min(free, index);
            break;
        }
        if (IsLabelSlot(slot))
            return LabelWriteResult::AlreadyLabelled;
        if (kind == SlotKind::Deleted)
            free = std::min(free, index);
    }
    if (free == slots)
        return LabelWriteResult::RootFull;

    DirectoryRecord entry;
    entry.name = label;
    entry.attributes = VolumeLabelAttribute;
    entry.writeDate = stamp.date;
    entry.writeTime = stamp.time;
    // Only the sector that holds the slot is written.
    const std::size_t offset = free * DirectorySlotBytes;
    const std::uint32_t sector = std::uint32_t(offset / geometry.BytesPerSector());
    EncodeRecord(entry, root.data() + offset);
    if (device->Write(geometry.firstRootSector + sector, 1, root.data() + std::size_t(sector) * geometry.BytesPerSector()) !=
        DeviceStatus::Ok)
        return LabelWriteResult::Unwritable;
    if (boot[ExtendedSignatureOffset] == ExtendedSignature) {
        std::vector<std::uint8_t> first(geometry.BytesPerSector());
        if (device->Read(0, 1, first.data()) != DeviceStatus::Ok)
            return LabelWriteResult::Unwritable;
        std::copy(label.begin(), label.end(), first.begin() + BootLabelOffset);
        if (device->Write(0, 1, first.data()) != DeviceStatus::Ok)
            return LabelWriteResult::Unwritable;
    }
    return device->Sync() == DeviceStatus::Ok ? LabelWriteResult::Written : LabelWriteResult::Unwritable;
}

}  // namespace fat
