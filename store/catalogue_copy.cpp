#include "store/catalogue_copy.h"

#include <array>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/lz/lz.h"
#include "store/copy_journal.h"
#include "store/data_files.h"
#include "store/durable_files.h"
#include "store/start_directory.h"

namespace store {

namespace {

constexpr std::uint8_t AnyAttributes =
    dos::attribute::ReadOnly | dos::attribute::Hidden | dos::attribute::System | dos::attribute::Archive;

constexpr std::array<CopiedFile, 9> Files = {{
    {"DW.INI", "DWINI.BAK", true},
    {"DWLIB.DAT", "DWLIB.BAK", true},
    {"DWBOX.DAT", "DWBOX.BAK", true},
    {"DWBIN.DAT", "DWBIN.BAK", true},
    {"DWVOL.DAT", "DWVOL.BAK", true},
    {"DWFILES.DAT", "DWFILES.BAK", true},
    {"DWFPOS.DAT", "DWFPOS.BAK", false},
    {"DWTICKLE.DAT", "DWTICKLE.BAK", false},
    {"DWCOR.DAT", "DWCOR.BAK", false},
}};

bool IsReadOnly(const std::string& path) {
    std::uint8_t attributes = 0;
    return dos::GetAttributes(path, attributes) == dos::error::None && (attributes & dos::attribute::ReadOnly);
}

CopyOutcome Failed(int lzCode) { return {CopyOutcome::Failure::CopyFailed, {}, lzCode}; }

// Copies the source into the temporary copy of the destination. A
// read-only destination could not be replaced, so it fails as a destination
// that cannot be created, before anything is written.
CopyOutcome CopyOneFile(const std::string& sourcePath, const std::string& destinationName) {
    dos::DosError dosError = 0;
    const lz::LzHandle source = lz::LZOpenFile(sourcePath, lz::OpenStyle::Read, dosError);
    if (source < 0) return {CopyOutcome::Failure::CannotOpenSource, sourcePath, source};
    if (IsReadOnly(StartDirectoryPath(destinationName))) {
        lz::LZClose(source);
        return Failed(lz::error::BadOutHandle);
    }
    const lz::LzHandle destination =
        lz::LZOpenFile(StartDirectoryPath(TemporaryNameOf(destinationName)), lz::OpenStyle::Create, dosError);
    if (destination < 0) {
        lz::LZClose(source);
        return Failed(destination);
    }
    const std::int32_t copied = lz::CopyLZFile(source, destination);
    lz::LZClose(source);
    lz::LZClose(destination);
    if (copied < 0) return Failed(copied);
    // On the medium before its rename can make it the only copy.
    if (!CommitStartDirectoryFile(TemporaryNameOf(destinationName))) return Failed(lz::error::Write);
    return {};
}

// Any negative code the messages do not name.
constexpr int CouldNotPutInPlace = -100;

}  // namespace

std::span<const CopiedFile> CopyList() { return Files; }

bool CopySourcesExist(CopyDirection direction) {
    dos::FindState state;
    const char* pattern = direction == CopyDirection::Backup ? "DW*.DAT" : "DW*.BAK";
    return dos::FindFirst(StartDirectoryPath(pattern), AnyAttributes, state) == dos::error::None;
}

bool CatalogueCopy::Start() { return lz::LZStart() != lz::error::GlobalAlloc; }

CopyOutcome CatalogueCopy::CopyAll() {
    for (const DataFile file : AllDataFiles)
        reopen_[std::size_t(file)] = file != DataFile::Correspondent && GetDataFile(file).IsOpen();
    CloseDataFiles();
    RecoverInterruptedCopy();

    std::vector<JournalStep> steps;
    for (const CopiedFile& file : Files) {
        const bool backup = direction_ == CopyDirection::Backup;
        const std::string source = backup ? file.liveName : file.backupName;
        const std::string destination = backup ? file.backupName : file.liveName;
        const std::string sourcePath = StartDirectoryPath(source);
        if (!file.always && !FileExists(sourcePath)) {
            const std::string destinationPath = StartDirectoryPath(destination);
            if (!FileExists(destinationPath)) continue;
            if (IsReadOnly(destinationPath)) {
                RemoveTemporaryCopies();
                return Failed(lz::error::BadOutHandle);
            }
            steps.push_back({JournalStep::Kind::Delete, destination});
            continue;
        }
        const CopyOutcome outcome = CopyOneFile(sourcePath, destination);
        if (!outcome.Succeeded()) {
            RemoveTemporaryCopies();
            return outcome;
        }
        steps.push_back({JournalStep::Kind::Replace, destination});
    }

    if (WriteJournal(steps)) {
        RemoveTemporaryCopies();
        return Failed(lz::error::Write);
    }
    if (CarryOutJournal(steps)) {
        // The previous generation comes back whole; when even that cannot be
        // done the journal stays, and the next start finishes or undoes it.
        if (!UndoJournal(steps)) RemoveTemporaryCopies();
        return Failed(CouldNotPutInPlace);
    }
    return {};
}

void CatalogueCopy::Finish() {
    lz::LZDone();
    for (const DataFile file : AllDataFiles)
        if (reopen_[std::size_t(file)]) OpenDataFile(file);
}

}  // namespace store
