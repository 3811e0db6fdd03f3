#include "disk/file_comment_dialog.h"

#include "disk/result_code.h"

namespace disk {
namespace {

constexpr win::ControlId DirectoryText = 146;
constexpr win::ControlId NameText = 147;
constexpr win::ControlId CommentEdit = 110;
constexpr std::size_t MaxCommentLength = 50;

}  // namespace

NVDFileCommentDlg::NVDFileCommentDlg(win::Window* receiver, std::uint8_t& resultCode, std::string& comment,
                                     std::string_view directory, std::string_view name)
    : Dialog(receiver, FileCommentTemplate), resultCode_(resultCode), comment_(comment), directory_(directory),
      name_(name) {}

void NVDFileCommentDlg::SetupWindow() {
    Edit(CommentEdit).LimitText(MaxCommentLength);
    SetItemText(CommentEdit, comment_.substr(0, MaxCommentLength));
    SetItemText(DirectoryText, directory_);
    SetItemText(NameText, name_);
}

void NVDFileCommentDlg::Ok() {
    if (Edit(CommentEdit).IsModified()) comment_ = Edit(CommentEdit).TextUpTo(MaxCommentLength);
    resultCode_ = result_code::Record;
    EndDialog(win::IdOk);
}

void NVDFileCommentDlg::Cancel() {
    resultCode_ = result_code::Bypassed;
    EndDialog(win::IdCancel);
}

}  // namespace disk
