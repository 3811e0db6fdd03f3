#pragma once
// Two catalogued floppies for the file operations: the blue disk Letters
// (label LETTERS) with README.TXT in the root and AUNT.TXT and BANK.TXT
// (read-only) in \LETTERS, and the black disk Archive (label ARCHIVE) with
// \OLD\KEEP.TXT. Each image was made with mkfs.fat and the mtools and the
// disks' records read from it by an Update, so the catalogue matches the
// floppies at the start. Letters sits in A:, Archive in B:.
//
// The runs use the program's main window, whose right-button click drops
// the pending job on `dropTarget`.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "disk/disk_node.h"
#include "platform/win/script/script_session.h"
#include "shared/main_window.h"
#include "view_disk_fixture.h"

namespace diskview_test {

// The lines of the source view after the set-up.
namespace letters_line {
inline constexpr int Root = 0;
inline constexpr int Readme = 1;
inline constexpr int LettersDirectory = 2;
inline constexpr int Aunt = 3;
inline constexpr int Bank = 4;
}  // namespace letters_line
// The lines of the destination's dialog.
namespace archive_line {
inline constexpr int Root = 0;
inline constexpr int OldDirectory = 1;
}  // namespace archive_line

class FloppyPairTest : public ViewDiskTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `script` with the main window; `program` opens what the script
    // works on (by default the view of Letters), `afterLoop` runs while the
    // views are still open. Returns the exit code.
    int Run(const std::string& script, const std::function<void()>& program = {},
            const std::function<void()>& afterLoop = {});

    // Every file of an image by DOS path, with its bytes.
    std::map<std::string, std::string> FilesOn(const std::string& image);
    // A copy of Letters' image labelled DECOY, with DECOY.TXT in its root:
    // the floppy a user puts in by mistake. Returns its path.
    std::string MakeDecoy();
    // The image passes fsck.fat -n (a failure is reported).
    void ExpectClean(const std::string& image);
    // The disk's records name exactly the files on the image, and DWFILES.DAT
    // holds exactly the active records of both disks.
    void ExpectCatalogueMatches(const disk::DiskNode& disk, const std::string& image);

    std::string lettersImage_;
    std::string archiveImage_;
    std::unique_ptr<disk::DiskNode> letters_;
    std::unique_ptr<disk::DiskNode> archive_;
    disk::DiskNode* dropTarget_ = nullptr;
    std::string transcript_;
    std::map<std::string, std::string> lettersBefore_;
    std::map<std::string, std::string> archiveBefore_;
};

// "box caption=... text=..." lines in the transcript, in order.
std::vector<std::string> BoxTexts(const std::string& transcript);

}  // namespace diskview_test
