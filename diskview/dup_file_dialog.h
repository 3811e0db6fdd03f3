#pragma once
// "Duplicate Files" (DUPFILEDLG): a file being moved or copied meets a file
// of the same name at the target. The dialog shows both and lets the user
// bypass the file, overwrite the target or give the copy a new name.
//
//   201, 105, 203  the source's name, size (right-aligned in 7) and date
//   301            the target's name, the edit for the new name (12 characters)
//   302, 303       the target's size and date
//   101 Bypass, 102 Overwrite, 103 Rename (after a changed, valid name)
//
// The caller sets the result to 0 before the run; a dialog closed any other
// way (Escape) leaves it 0, which the caller takes as Overwrite.

#include <cstdint>
#include <string>

#include "platform/dos/dos_types.h"
#include "platform/win/dialog.h"

namespace diskview {

inline constexpr std::uint32_t DupFileHelpContext = 61;

namespace duplicate {
inline constexpr std::int16_t Bypass = 101;
inline constexpr std::int16_t Overwrite = 102;
inline constexpr std::int16_t Rename = 103;
}  // namespace duplicate

// The file on its way: name, size and packed date (high word) and time.
struct DuplicateSource {
    std::string name;
    std::uint32_t size = 0;
    std::uint32_t dateTime = 0;
};

class DupFileDlg : public win::Dialog {
public:
    // On Rename the new name goes into `found.name`.
    DupFileDlg(win::Window* parent, const DuplicateSource& source, dos::DirectoryEntry& found, std::int16_t& result);

protected:
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;

private:
    void Rename();

    DuplicateSource source_;
    dos::DirectoryEntry& found_;
    std::int16_t& result_;
};

// "1993/05/17  14:03:22": the date, two blanks, the time.
std::string DuplicateDateText(std::uint32_t dosDateTime);

}  // namespace diskview
