#pragma once
// Copying the catalogue to its backup generation and back. Every file of the
// catalogue X.DAT has its backup X.BAK beside it in the start directory, and
// DW.INI has DWINI.BAK; the label queues are not part of a generation.
//
// A generation is always whole. The new copies are first written under
// temporary names (the destination's name with the last letter of its
// extension turned into '$'); only when every copy succeeded is a journal
// (DWCOPY.$$$) written that lists the new generation, and the copies are put
// in place by renaming, each old destination stepping aside until every new
// copy is in place. Copies, journal and renames are committed to the disk as
// they are made. A failure before the journal leaves the previous
// generation exactly as it was, and so does a rename that fails (the renames
// are undone); a crash after the journal is finished, or undone, by the next
// start (RecoverInterruptedCopy). A file whose source does not exist (the
// optional DWFPOS, DWTICKLE and DWCOR) did not belong to the generation being
// copied, so its old destination goes with the generation it replaces.

#include <cstdint>
#include <span>
#include <string>

namespace store {

enum class CopyDirection { Backup, Restore };

// One line of the copy list, in the order of copying.
struct CopiedFile {
    const char* liveName;    // "DWLIB.DAT"
    const char* backupName;  // "DWLIB.BAK"
    bool always;             // false: copied only when its source exists
};
std::span<const CopiedFile> CopyList();

// True when the start directory holds any file of any attributes matching
// "DW*.DAT" (backup) or "DW*.BAK" (restore).
bool CopySourcesExist(CopyDirection direction);

// How a copy of the catalogue ended. The codes are those of the LZ service.
struct CopyOutcome {
    enum class Failure {
        None,
        CannotOpenSource,  // `path` is the source that could not be opened
        CopyFailed,        // `lzCode` is the negative code of the failed step
    };
    Failure failure = Failure::None;
    std::string path;
    int lzCode = 0;

    bool Succeeded() const { return failure == Failure::None; }
};

// One backup or restore: Start, CopyAll, Finish.
class CatalogueCopy {
public:
    explicit CatalogueCopy(CopyDirection direction) : direction_(direction) {}
    CatalogueCopy(const CatalogueCopy&) = delete;
    CatalogueCopy& operator=(const CatalogueCopy&) = delete;

    // Takes the LZ service's buffer. False when it has no memory for it;
    // nothing has been touched then and Finish need not be called.
    bool Start();

    // Closes every data file and copies the whole list. The new generation
    // is in place only when the outcome is a success; otherwise every
    // destination is as it was and no temporary file is left.
    CopyOutcome CopyAll();

    // Gives the LZ buffer back and opens again the catalogue files (and
    // DWTICKLE.DAT) that were open before CopyAll; DWCOR.DAT is opened again
    // by its next user.
    void Finish();

private:
    CopyDirection direction_;
    bool reopen_[7] = {};
};

}  // namespace store
