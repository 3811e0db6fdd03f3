#include "platform/fat/fat_file.h"

#include "platform/fat/dos_clock.h"
#include "platform/fat/fat_errors.h"
#include "platform/fat/file_content.h"

namespace fat {

FatFile::FatFile(std::shared_ptr<MountedMedium> medium, std::shared_ptr<OpenFile> file, dos::OpenMode mode)
    : medium_(std::move(medium)), file_(std::move(file)), mode_(mode)
{
}

dos::DosError FatFile::Begin(MountedMedium::Access access)
{
    if (dos::DosError e = medium_->BeginCall(access))
        return e;
    if (medium_->Generation() != file_->generation)
        return StaleHandle;
    if (file_->reloadNeeded)
        return LoadFile(medium_->Volume(), file_->place, *file_);
    return dos::error::None;
}

dos::DosError FatFile::Read(void* buffer, std::size_t count, std::size_t& done)
{
    done = 0;
    if (mode_ == dos::OpenMode::Write)
        return dos::error::AccessDenied;
    if (dos::DosError e = Begin(MountedMedium::Access::Look))
        return e;
    dos::DosError result =
        ReadFileData(medium_->Volume(), *file_, position_, static_cast<std::uint8_t*>(buffer), count, done);
    position_ += std::uint32_t(done);
    return result;
}

dos::DosError FatFile::Write(const void* buffer, std::size_t count, std::size_t& done)
{
    done = 0;
    if (mode_ == dos::OpenMode::Read)
        return dos::error::AccessDenied;
    if (dos::DosError e = Begin(MountedMedium::Access::Change))
        return e;
    FatVolume& volume = medium_->Volume();
    dos::DosError result = volume.CheckWritable();
    // A stamp set on the handle goes into the entry with the write, so that
    // the Close that sets it finds it there and writes nothing more.
    const dos::DosDateTime stamp = stampAtClose_ ? *stampAtClose_ : CurrentDosDateTime();
    if (result == dos::error::None) {
        if (count == 0)
            result = SetFileLength(volume, *file_, position_, stamp);
        else
            result = WriteFileData(volume, *file_, position_, static_cast<const std::uint8_t*>(buffer), count, done,
                                   stamp);
    }
    position_ += std::uint32_t(done);
    return medium_->FinishCall(true, result);
}

dos::DosError FatFile::Seek(std::int64_t offset, dos::SeekOrigin origin, std::uint32_t& position)
{
    if (dos::DosError e = Begin(MountedMedium::Access::Look))
        return e;
    std::int64_t base = 0;
    switch (origin) {
    case dos::SeekOrigin::Begin: base = 0; break;
    case dos::SeekOrigin::Current: base = position_; break;
    case dos::SeekOrigin::End: base = file_->record.size; break;
    }
    std::int64_t target = base + offset;
    if (target < 0 || target > std::int64_t(0xFFFFFFFF))
        return dos::error::SeekError;
    position_ = std::uint32_t(target);
    position = position_;
    return dos::error::None;
}

dos::DosError FatFile::Length(std::uint32_t& length)
{
    if (dos::DosError e = Begin(MountedMedium::Access::Look))
        return e;
    length = file_->record.size;
    return dos::error::None;
}

dos::DosError FatFile::GetDateTime(dos::DosDateTime& stamp)
{
    if (dos::DosError e = Begin(MountedMedium::Access::Look))
        return e;
    stamp = stampAtClose_ ? *stampAtClose_ : dos::DosDateTime{file_->record.writeDate, file_->record.writeTime};
    return dos::error::None;
}

dos::DosError FatFile::SetDateTime(dos::DosDateTime stamp)
{
    if (dos::DosError e = Begin(MountedMedium::Access::Look))
        return e;
    stampAtClose_ = stamp;
    return dos::error::None;
}

dos::DosError FatFile::Close()
{
    if (dos::DosError e = Begin(stampAtClose_ ? MountedMedium::Access::Change : MountedMedium::Access::Look))
        return e;
    if (!stampAtClose_)
        return dos::error::None;
    DirectoryRecord& record = file_->record;
    if (record.writeDate == stampAtClose_->date && record.writeTime == stampAtClose_->time)
        return dos::error::None;
    FatVolume& volume = medium_->Volume();
    dos::DosError result = volume.CheckWritable();
    if (result == dos::error::None) {
        record.writeDate = stampAtClose_->date;
        record.writeTime = stampAtClose_->time;
        result = WriteRecord(volume, file_->place, record);
        if (result == dos::error::None)
            result = volume.FlushDirectories();
    }
    return medium_->FinishCall(true, result);
}

}  // namespace fat
