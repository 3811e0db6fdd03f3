#pragma once
// RecordImagesDialog (template RECORDIMAGESDLG, "Record Images"): where the
// images are and how their disks are named, for the bin selected.
//
//   101 the folder, a DOS path ("C:\IMAGES")
//   102 "Include subfolders"
//   103 "Name disks from file names, not labels"
//   105 "Label images without a label from their file names": the only
//       choice that writes to an image, and only to one without a label
//   1 "OK" / 2 "Cancel"
//
// OK without a folder is refused ("Please name the folder that holds the
// images.") and the dialog stays. The choices are kept for the next time in
// this run, so a growing folder is recorded again with two keys.

#include <string>

#include "platform/win/dialog.h"
#include "tree/repository_node.h"

namespace archive {

struct RecordRequest {
    std::string folder;
    bool withSubfolders = false;
    bool nameFromFileName = false;
    bool labelMissing = false;
};

class RecordImagesDialog : public win::Dialog {
public:
    static constexpr win::ControlId FolderEdit = 101;
    static constexpr win::ControlId SubfoldersBox = 102;
    static constexpr win::ControlId FileNamesBox = 103;
    static constexpr win::ControlId BinText = 104;
    static constexpr win::ControlId LabelBox = 105;

    RecordImagesDialog(win::Window* parent, const tree::RepositoryNode& bin, RecordRequest& request);

protected:
    void SetupWindow() override;
    void Ok() override;

private:
    const tree::RepositoryNode& bin_;
    RecordRequest& request_;
};

}  // namespace archive
