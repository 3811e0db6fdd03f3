/*
 * Catalogues a floppy image as a disk of one bin. The image is mounted read-only in the reading
 * drive and walked into memory; only a complete walk with a label and no unreadable directory goes
 * on to RecordDisk, which compares it with the bin's disks and then writes its records. Record
 * wraps this pass and, if the choices ask for it, labels an unlabelled image and runs the pass
 * again. The keys of the bin's files are loaded once, when first needed, and kept up to date as
 * disks are added.
 */
#include "archive/image_recorder.h"

#include <algorithm>
#include <vector>

#include "disk/current_place.h"
#include "disk/directory_queue.h"
#include "disk/directory_walk.h"
#include "disk/disk_node.h"
#include "disk/drive_space.h"
#include "disk/file_positions.h"
#include "disk/file_records.h"
#include "disk/marker_file.h"
#include "disk/medium_watch.h"
#include "disk/new_disk_entry.h"
#include "disk/unread_report.h"
#include "disk/volume_label.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "platform/fat/dos_clock.h"
#include "platform/fat/volume_label_writer.h"
#include "store/identifier_census.h"
#include "store/byte_fields.h"
#include "store/data_files.h"
#include "store/record_codes.h"
#include "store/record_reading.h"
#include "tree/children_list.h"

namespace archive {
namespace {

// The image shown in the reading drive for as long as the object lives.
class ReadOnlyMount {
public:
    ReadOnlyMount(char drive, const std::string& hostPath)
        : drive_(drive), mounted_(dos::DriveTable::Instance().MountReadOnly(drive, hostPath)) {}
    ~ReadOnlyMount() { dos::DriveTable::Instance().EndReadOnlyMount(drive_); }
    // A copy would end the same mount a second time from its own destructor.
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
    bool Mounted() const { return mounted_; }

private:
    char drive_;
    bool mounted_;
};

// A Read scan into memory: nothing is written, to the image or the catalogue.
class ImageWalk : public disk::WalkVisitor {
public:
    // The watch is held by reference and must outlive the walk.
    explicit ImageWalk(disk::MediumWatch& medium) : medium_(medium) {}

    bool EnterDirectory(const std::string&) override { return medium_.StillSame(); }
    void VolumeLabel(const dos::DirectoryEntry& entry) override { label_ = disk::LabelFromVolumeEntry(entry.name); }
    bool File(const std::string& directory, const dos::DirectoryEntry& entry) override {
        files_.push_back(disk::FoundFileOf(directory, entry));
        return true;
    }
    // An empty directory becomes an entry among the files, so it is compared and written like
    // them, and two disks that differ only in an empty directory do not count as equal.
    void EmptyDirectory(const std::string& directory) override {
        files_.push_back(disk::UnwrittenMarkerRecord(directory));
    }
    // Only notes the place. RecordAsItIs looks at the list after the walk and then refuses the
    // whole image.
    void UnreadableDirectory(const std::string& directory, dos::DosError error) override {
        unread_.push_back(disk::UnreadPlace{directory, error});
    }

    const std::string& Label() const { return label_; }
    const std::vector<disk::FoundFile>& Files() const { return files_; }
    const std::vector<disk::UnreadPlace>& Unread() const { return unread_; }

private:
    disk::MediumWatch& medium_;
    std::string label_;
    std::vector<disk::FoundFile> files_;
    std::vector<disk::UnreadPlace> unread_;
};

ImageOutcome OutcomeOfMountError(dos::DosError error) {
    return error == dos::error::UnknownMedia ? ImageOutcome::NotFat : ImageOutcome::Unreadable;
}

// A file record's bin identifier, read before the whole record is decoded.
constexpr std::size_t FileBinIdOffset = 10;

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

// 360K and 1.2M floppies are 5.25-inch ones; the others 3.5-inch.
std::uint8_t SizeCodeOf(std::int32_t capacity) {
    // The limits leave room around the nominal sizes, as capacity is below them on a formatted
    // disk: 362,496 bytes is under 409,600 and 1,213,952 lies between 1,126,400 and 1,331,200, so
    // both are 5.25-inch, while 730,112 and 1,457,664 are 3.5-inch.
    const bool fiveAndAQuarter = capacity <= 400 * 1024 || (capacity > 1100 * 1024 && capacity < 1300 * 1024);
    return fiveAndAQuarter ? store::disk_size::FiveAndAQuarterInch : store::disk_size::ThreeAndAHalfInch;
}

}  // namespace

ImageRecorder::ImageRecorder(tree::RepositoryNode& bin, RecordChoices choices) : bin_(bin), choices_(choices) {}

// Sorted, so that two disks compare equal whatever order their files were found in. A key holds no
// identifier of disk or bin, since those differ between two recordings of the same floppy.
// LoadBinFiles must build its keys from the same fields in the same order.
std::vector<ImageRecorder::FileKey> ImageRecorder::KeysOf(const std::vector<store::FileRecord>& records) {
    std::vector<FileKey> keys;
    keys.reserve(records.size());
    for (const store::FileRecord& record : records)
        keys.emplace_back(record.directory, record.name, std::uint32_t(record.size), record.dateTime,
                          record.attributes);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void ImageRecorder::LoadBinFiles() {
    // Made before the reading starts, so a bin without any file records also counts as loaded and
    // is not read again for the next image.
    binFiles_.emplace();
    const std::int32_t bin = bin_.Identifier();
    // One pass over the file records groups the bin's keys by disk. The first function looks only
    // at the raw bin identifier, which spares decoding the records of other bins.
    store::ForEachWantedRecord<store::FileRecord>(
        store::GetDataFile(store::DataFile::Files),
        [bin](store::ConstBytes bytes) { return store::GetInt32(bytes, FileBinIdOffset) == bin; },
        [this](store::FileRecord& record) {
            (*binFiles_)[record.diskId].emplace_back(record.directory, record.name, std::uint32_t(record.size),
                                                     record.dateTime, record.attributes);
            return true;
        });
    // AlreadyInBin compares whole vectors against sorted keys, so these must be sorted too.
    for (auto& [disk, keys] : *binFiles_) std::sort(keys.begin(), keys.end());
}

// A disk counts as recorded when one in the bin has the same name, in any case, and exactly the
// same files. The name is tested first, so the file records are read only once some name matches.
bool ImageRecorder::AlreadyInBin(const std::string& name, const std::vector<store::FileRecord>& records) {
    if (!bin_.Children()) return false;
    std::optional<std::vector<FileKey>> keys;
    for (std::size_t index = 0; index < bin_.Children()->Count(); ++index) {
        const auto* disk = dynamic_cast<const disk::DiskNode*>(&bin_.Children()->At(index));
        if (!disk || !EqualIgnoringCase(disk->Name(), name)) continue;
        if (!binFiles_) LoadBinFiles();
        if (!keys) keys = KeysOf(records);
        const auto found = binFiles_->find(disk->Identifier());
        // A disk without file records has no entry in the map; it matches only an image that is
        // empty as well.
        if (found != binFiles_->end() ? found->second == *keys : keys->empty()) return true;
    }
    return false;
}

// The label is written to the image file itself, between two passes. The mount is local to
// RecordAsItIs, so it has ended by then, and the second pass reads the image afresh with its new
// label.
ImageResult ImageRecorder::Record(const FoundImage& image) {
    ImageResult result = RecordAsItIs(image);
    if (result.outcome != ImageOutcome::NoLabel || !choices_.labelMissing) return result;
    const std::string label = LabelFromFileName(image.fileName);
    if (label.empty()) return result;
    fat::ShortName stored;
    // A stored label is padded with blanks: "GAMES 1" fills seven places and leaves four blank.
    // LabelFromFileName's limit of eleven keeps the copy within the field.
    stored.fill(' ');
    std::copy(label.begin(), label.end(), stored.begin());
    if (fat::WriteVolumeLabel(image.hostPath, stored, fat::CurrentDosDateTime()) != fat::LabelWriteResult::Written) {
        result.outcome = ImageOutcome::NotLabelled;
        return result;
    }
    result = RecordAsItIs(image);
    // Set whatever the second pass yields, because the image file has been changed even if the
    // disk turns out to be recorded already.
    result.labelled = true;
    return result;
}

ImageResult ImageRecorder::RecordAsItIs(const FoundImage& image) {
    ImageResult result;
    const char drive = choices_.readingDrive;
    const disk::CurrentPlace place(drive);
    const ReadOnlyMount mount(drive, image.hostPath);
    if (!mount.Mounted()) {
        result.error = dos::error::FileNotFound;
        return result;
    }
    const std::string root = std::string(1, drive) + ":\\";
    // Changing to the root is the first access to the mounted image, so an image without a usable
    // file system shows itself here, before the walk.
    if (const dos::DosError error = dos::ChangeDirectory(root); error != dos::error::None) {
        result.outcome = OutcomeOfMountError(error);
        result.error = error;
        place.Restore();
        return result;
    }

    disk::MediumWatch medium(drive);
    ImageWalk walk(medium);
    disk::DirectoryQueue queue;
    queue.Add(root);
    const bool completed = disk::WalkDirectories(queue, walk) == disk::WalkOutcome::Completed && medium.StillSame();
    // The space must be read while the image is still mounted and before the former place is
    // restored.
    const std::optional<disk::DriveSpace> space = disk::ReadDriveSpace(drive);
    place.Restore();
    if (!completed || !space) {
        result.error = dos::error::DriveNotReady;
        return result;
    }
    if (!walk.Unread().empty()) {
        result.outcome = ImageOutcome::Damaged;
        // Named from the root: the reading drive's letter means nothing to the user.
        result.place = walk.Unread().front().directory.substr(2);
        result.error = walk.Unread().front().error;
        return result;
    }
    // Tested after the damage check, so Record, which writes a label only on NoLabel, never writes
    // one to an image with unreadable directories.
    if (walk.Label().empty()) {
        result.outcome = ImageOutcome::NoLabel;
        return result;
    }
    result.diskName = choices_.nameFromFileName
                          ? DiskNameFromFileName(image.fileName, disk::NewDiskEntry::MaxNameLength)
                          : walk.Label();
    // A file name that leaves nothing to use falls back to the label, which is known not to be
    // empty here.
    if (result.diskName.empty()) result.diskName = walk.Label();
    result.outcome = RecordDisk(result.diskName, walk.Label(), walk.Files(), *space);
    return result;
}

ImageOutcome ImageRecorder::RecordDisk(const std::string& name, const std::string& label,
                                       const std::vector<disk::FoundFile>& files, const disk::DriveSpace& space) {
    std::unique_ptr<disk::DiskNode> disk = disk::DiskNode::Init(name, "", store::colour::Black);
    if (!disk) return ImageOutcome::CatalogueFull;
    disk->SetOwnerId(store::Level::Library, bin_.OwnerId(store::Level::Library));
    disk->SetOwnerId(store::Level::Box, bin_.OwnerId(store::Level::Box));
    disk->SetOwnerId(store::Level::Bin, bin_.Identifier());
    disk->SetSizeCode(SizeCodeOf(space.capacity));
    disk->SetParent(&bin_);
    // The drive noted in the catalogue is the chosen one, which may differ from the drive the
    // image was read in.
    disk->SetDrive(std::string(1, choices_.recordedDrive));
    disk->SetLabel(label);
    disk->SetCapacity(space.capacity);
    disk->SetFreeSpace(space.freeSpace);
    disk->SetScanned(true);
    if (!disk->CreateChildList()) return ImageOutcome::CatalogueFull;

    std::vector<store::FileRecord> inMemory;
    inMemory.reserve(files.size());
    // These records serve the comparison only. The ones that stay are made by WriteNewFileRecord
    // below, once the disk is known to be new.
    for (const disk::FoundFile& file : files) inMemory.push_back(disk::MakeFileRecord(file, *disk));
    if (AlreadyInBin(name, inMemory)) return ImageOutcome::AlreadyRecorded;

    const disk::FilePositionsJob positions;
    for (const disk::FoundFile& file : files) {
        std::optional<store::FileRecord> record = disk::WriteNewFileRecord(file, *disk);
        if (!record) break;
        disk->Files()->push_back(std::move(*record));
    }
    // A break in the loop above shows as a smaller count, and the disk's own record is then not
    // written at all.
    if (disk->Files()->size() != files.size() || !disk->WriteBack()) {
        // No part of a disk stays: its records would show under the next
        // disk given its identifier, so none may take it while any is left.
        if (!disk::DeleteFileRecords(*disk->Files()))
            store::NoteOrphanedIdentifier(store::IdKind::Disk, disk->Identifier());
        return ImageOutcome::WriteFailed;
    }
    // Lets a later image of the same run be recognised as a duplicate of this disk. It must come
    // before ReleaseFiles, as the keys are taken from the disk's files. If nothing is loaded yet,
    // LoadBinFiles will find these records on file.
    if (binFiles_) (*binFiles_)[disk->Identifier()] = KeysOf(*disk->Files());
    // The records stay on file only, as those of a disk read at start-up: a
    // folder of any size is recorded in the same memory.
    disk->ReleaseFiles();
    if (!bin_.Children()) bin_.CreateChildList();
    // A name the bin's list of this run refuses shows after the next start, as New Disk's does.
    if (bin_.Children()) bin_.Children()->Insert(std::move(disk));
    return ImageOutcome::Recorded;
}

}  // namespace archive
