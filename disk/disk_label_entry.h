#pragma once
// DiskLabelEntry: a disk queued for its label (DWVLAB.DAT, type id 2700):
// a copy of the disk node together with the names of its library, box and
// bin, so that the label can be printed without the catalogue.

#include <memory>
#include <string>
#include <string_view>

#include "disk/disk_node.h"
#include "store/disk_label_record.h"

namespace disk {

class DiskLabelEntry final : public DiskNode {
public:
    static constexpr std::uint16_t TypeId = store::DiskLabelRecord::TypeId;
    static constexpr std::size_t MaxNameLength = store::DiskLabelRecord::NameWidth - 1;

    // The entry for `disk`: identifier, position, status, name, comment,
    // colour, ancestor identifiers, capacity, free space, size, label and the
    // two mailing positions are copied; the level is 4; drive and scanned
    // flag are cleared; no entry, parent, files or dirty flag. Names are cut
    // to 20 characters.
    static std::unique_ptr<DiskLabelEntry> FromDisk(const DiskNode& disk, std::string_view libraryName,
                                                    std::string_view boxName, std::string_view binName);
    // The entry of a record read from DWVLAB.DAT.
    static std::unique_ptr<DiskLabelEntry> Load(const store::DiskLabelRecord& record);
    store::DiskLabelRecord ToLabelRecord() const;

    ~DiskLabelEntry() override;

    const std::string& LibraryName() const { return libraryName_; }
    const std::string& BoxName() const { return boxName_; }
    const std::string& BinName() const { return binName_; }

private:
    DiskLabelEntry() = default;

    std::string libraryName_;
    std::string boxName_;
    std::string binName_;
};

}  // namespace disk
