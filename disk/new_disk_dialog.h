#pragma once
// NewDiskDialog (template NEWVOLDLG, "New Disk"): records a new disk in a
// bin from the floppy in a drive. The user names the disk, picks its label
// colour, size and drive and how the floppy is processed (Read, Erase, No
// Scan), and for a Read which attributes stop the scan at a file ("Notify
// if:") or are cleared on the floppy ("Clear:") and whether every file gets
// a comment.
//
//   1 "OK"     record the disk and close
//   556 "Next" record the disk and stay open for the next one (a name
//              counts only when typed, so each disk needs a freshly typed name)
//   2 "Cancel" close
//
// A missing name, size, drive or method is refused with a Retry/Cancel box:
// Retry leaves the dialog as it is, Cancel gives up this disk (the dialog
// closes unless Next is in progress). Help context 40.

#include <cstdint>

#include "disk/new_disk_entry.h"
#include "disk/scan_options.h"
#include "platform/win/dialog.h"
#include "platform/win/message_box.h"
#include "tree/repository_node.h"

namespace disk {

inline constexpr const char* NewDiskTemplate = "NEWVOLDLG";
inline constexpr std::uint32_t NewDiskHelpContext = 40;

class NewDiskDialog : public win::Dialog {
public:
    // Opens DWVOL.DAT and DWFILES.DAT when they are closed; a file that
    // still is not open is reported ("The Disk Data file is not opened." /
    // "Unable to open or create DWFILES.DAT.") and the dialog runs all the same.
    NewDiskDialog(win::Window* parent, tree::RepositoryNode& bin, bool& next, NewDiskEntry& entry);

    // The byte through which the per-file dialogs of the scan report.
    std::uint8_t& ResultCode() { return resultCode_; }

protected:
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;
    void Cancel() override;
    void Moved(win::Point topLeft) override;

private:
    enum class Step { Recorded, Retry, GaveUp };

    // The OK steps with the wait cursor; Retry leaves the dialog as it is.
    Step RunOkSteps();
    // Reads the controls and scans the floppy.
    Step RecordDisk();
    // A validation error: beep and the Retry/Cancel box.
    Step Refuse(win::StringId text, win::StringId caption, win::BoxIcon icon);
    void Finish(bool diskAdded);
    void Next();
    void RestoreFromEntry();
    void ClearToSettings();
    std::uint8_t ReadAttributeOptions();
    void RepaintMainWindow(bool erase);

    tree::RepositoryNode& bin_;
    bool& next_;
    NewDiskEntry& entry_;
    std::uint8_t resultCode_ = 0;
    std::uint8_t commentFiles_ = 0;
    bool nextInProgress_ = false;
};

}  // namespace disk
