#pragma once
// Giving a floppy that has no volume label one, as DOS's LABEL does: a
// label entry (attribute 08h, the time of labelling) in the first free slot
// of the root directory, and the same eleven characters in the label field
// of a boot sector that has the extended parameter block. Nothing else on
// the floppy changes; an image in a compressed format is replaced whole
// (libdsk_block_device.h), a raw one gets the two sectors written.

#include <string>

#include "platform/dos/dos_types.h"
#include "platform/fat/directory_record.h"

namespace fat {

enum class LabelWriteResult {
    Written,
    AlreadyLabelled,  // the root holds a label entry: nothing is written
    RootFull,         // no free slot in the root directory
    NotFat,           // no FAT12/FAT16 volume with a boot sector of its own
    Unwritable,       // write-protected, or a read or write failed
};

// `label` is the stored form: eleven bytes, padded with spaces.
LabelWriteResult WriteVolumeLabel(const std::string& hostPath, const ShortName& label, dos::DosDateTime stamp);

}  // namespace fat
