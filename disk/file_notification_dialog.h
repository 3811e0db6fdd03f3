#pragma once
// NVDFileNotificationDlg ("Special File Notification"): a scan stops at a
// file whose attributes the user asked to be told about.
//
//   146 the directory, 147 the name, 1520 the size; check boxes 1530
//   "Hidden", 1550 "System", 1540 "Read Only", 1552 "Archived" show the
//   file's attributes
//   1 "Ok": record the file (ResultCode 0)
//   101 "Bypass": skip it (1)
//   2 "Cancel": cancel the scan (2)
//   102 "Erase": clear its attributes and delete it (3); a failure asks
//     "Unable to erase <path>" with OK (record it after all, 0) or Cancel (2)
//   115 "Change": give it the attributes checked (4); a failure shows the
//     text of its DOS error with OK (4) or Cancel (2)

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos_types.h"
#include "platform/win/dialog.h"

namespace disk {

inline constexpr const char* FileNotificationTemplate = "NVDFileNotificationDlg";

class NVDFileNotificationDlg : public win::Dialog {
public:
    // `receiver` is the calling dialog, `resultCode` its ResultCode; the
    // file is `entry` of the directory `directory` ("A:\SUB").
    NVDFileNotificationDlg(win::Window* receiver, std::uint8_t& resultCode, std::string_view directory,
                           const dos::DirectoryEntry& entry);

    // The file's full path: the directory, a backslash unless it is the
    // root, the name (at most 79 characters).
    const std::string& FilePath() const { return path_; }

protected:
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;
    void Cancel() override;

private:
    void Bypass();
    void Erase();
    void Change();

    std::uint8_t& resultCode_;
    std::string directory_;
    dos::DirectoryEntry entry_;
    std::string path_;
};

}  // namespace disk
