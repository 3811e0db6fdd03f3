#pragma once
// NVDFileCommentDlg ("Comment File"): the comment of one file, asked for
// every file of a scan with "Comment Files" checked and by a View Disk's Comt.
//
//   146 the directory, 147 the file name, 110 the comment (at most 50
//   characters, starting with the buffer's text)
//   1 "Ok": a changed comment goes into the buffer; ResultCode 0
//   2 "Bypass" (also Escape): ResultCode 1; the caller treats the comment
//     as absent

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/dialog.h"

namespace disk {

inline constexpr const char* FileCommentTemplate = "NVDFileCommentDlg";

class NVDFileCommentDlg : public win::Dialog {
public:
    // `receiver` is the calling dialog, `resultCode` its ResultCode.
    NVDFileCommentDlg(win::Window* receiver, std::uint8_t& resultCode, std::string& comment,
                      std::string_view directory, std::string_view name);

protected:
    void SetupWindow() override;
    void Ok() override;
    void Cancel() override;

private:
    std::uint8_t& resultCode_;
    std::string& comment_;
    std::string directory_;
    std::string name_;
};

}  // namespace disk
