#pragma once
// The program's own catalogue files read through the DOS layer, and a DOS
// file written as an export's sink: the Export command's seams. The store's
// streams are written out first, so what they hold back is seen too; the
// files are only read.

#include <array>
#include <string>

#include "export/catalogue_source.h"
#include "export/export_writer.h"
#include "platform/dos/dos.h"

namespace exporting {

class DosCatalogue : public CatalogueSource {
public:
    // Opens the five catalogue files of the start directory for reading;
    // false when one cannot be.
    bool Open();
    ~DosCatalogue() override;

    std::uint64_t Length(store::DataFile file) override;
    long long ReadAt(store::DataFile file, std::uint64_t offset, void* buffer, std::size_t count,
                     std::string& error) override;

private:
    std::array<dos::FileHandle, 5> handles_{};
};

// Bytes written to a DOS file made (or emptied) for them.
class DosFileSink : public ByteSink {
public:
    // The DOS error of the Create, 0 when the file was made.
    dos::DosError Create(const std::string& path);
    ~DosFileSink() override;
    void Write(std::string_view bytes) override;
    // Closes the file; the first DOS error of any write or of the close, 0
    // when everything was written. A failed file is deleted.
    dos::DosError Close();

private:
    std::string path_;
    dos::FileHandle handle_ = 0;
    dos::DosError error_ = dos::error::None;
};

}  // namespace exporting
