#pragma once
// Recording one floppy image as a disk of a bin, without writing to the
// image: it is shown read-only in a drive of its own for the time of the
// recording (dos::DriveTable::MountReadOnly), its tree is walked into memory
// and only a whole, new disk is written to the catalogue.
//
// The disk gets what New Disk with Read gives a floppy: a file record for
// every file (comments empty), a marker record for every empty directory
// (disk/marker_file.h: UnwrittenMarkerRecord), the label, capacity and free
// space, the size from the capacity. An image is skipped, with nothing
// written, when it is not a FAT floppy, cannot be read, is damaged (a
// directory or entry the walk could not read), has no DOS label, or is
// already in the bin: a disk of the same name with the same files. Only
// where the choices ask for it is an image without a label written: it is
// given one from its file name (fat::WriteVolumeLabel), then recorded.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "archive/image_folder.h"
#include "disk/drive_space.h"
#include "disk/file_records.h"
#include "platform/dos/dos_types.h"
#include "tree/repository_node.h"

namespace archive {

enum class ImageOutcome {
    Recorded,
    AlreadyRecorded,
    NoLabel,
    NotLabelled,      // no DOS label, and none could be written
    NotFat,
    Damaged,
    Unreadable,
    CatalogueFull,    // no disk could be made: no identifier or no room left
    WriteFailed,      // a record could not be written; the run stops
};

struct ImageResult {
    ImageOutcome outcome = ImageOutcome::Unreadable;
    std::string diskName;  // the name recorded or that would have been
    std::string place;     // for Damaged: the first place not read ("A:\GAMES")
    dos::DosError error = dos::error::None;  // for Damaged and Unreadable
    bool labelled = false;  // the image was given the label it is recorded with
};

struct RecordChoices {
    bool nameFromFileName = false;  // else from the DOS label
    // An image without a DOS label is given one from its file name (written
    // to that image only) and recorded, instead of being skipped.
    bool labelMissing = false;
    char readingDrive = 'Y';        // the letter the images are shown under while read
    char recordedDrive = 'A';       // the drive the disks are recorded as read on
};

class ImageRecorder {
public:
    ImageRecorder(tree::RepositoryNode& bin, RecordChoices choices);

    // Records one image; the disk joins the bin's children when recorded.
    ImageResult Record(const FoundImage& image);

private:
    // The image read and recorded as it is.
    ImageResult RecordAsItIs(const FoundImage& image);
    ImageOutcome RecordDisk(const std::string& name, const std::string& label,
                            const std::vector<disk::FoundFile>& files, const disk::DriveSpace& space);
    // Whether a disk of the bin has this name (ignoring case) and these files.
    bool AlreadyInBin(const std::string& name, const std::vector<store::FileRecord>& records);
    // What tells two recordings of an image apart: every file's place, name,
    // size, date, time and attributes, in sorted order.
    using FileKey = std::tuple<std::string, std::string, std::uint32_t, std::uint32_t, std::uint8_t>;
    static std::vector<FileKey> KeysOf(const std::vector<store::FileRecord>& records);
    // The files of the bin's disks by disk identifier, read from DWFILES.DAT
    // in one pass the first time a disk's name is met again.
    void LoadBinFiles();

    tree::RepositoryNode& bin_;
    RecordChoices choices_;
    std::optional<std::map<std::int32_t, std::vector<FileKey>>> binFiles_;
};

}  // namespace archive
