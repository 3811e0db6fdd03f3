#include "store/data_files.h"

#include <array>
#include <memory>

#include "store/cor_record.h"
#include "store/damaged_files.h"
#include "store/identifier_census.h"
#include "store/record_reading.h"
#include "store/reporter.h"
#include "store/start_directory.h"
#include "store/store_messages.h"

namespace store {

namespace {

struct DataFileInfo {
    const char* fileName;
    std::size_t bufferSize;
    int openFailureMessage;
    bool required;  // the program cannot run without it
};

const DataFileInfo& InfoOf(DataFile file) {
    static const std::array<DataFileInfo, 7> table = {{
        {"DWLIB.DAT", 500, message::CannotOpenLibraries, true},
        {"DWBOX.DAT", 540, message::CannotOpenBoxes, true},
        {"DWBIN.DAT", 550, message::CannotOpenBins, true},
        {"DWVOL.DAT", 760, message::CannotOpenDisks, true},
        {"DWFILES.DAT", 840, message::CannotOpenFiles, true},
        {"DWCOR.DAT", 500, message::CannotOpenCorrespondents, false},
        {"DWTICKLE.DAT", 320, message::CannotOpenTicklers, false},
    }};
    return table[std::size_t(file)];
}

// Never destroyed: at exit the DOS layer may be gone before it, and every
// write has been flushed when it was made.
std::array<std::unique_ptr<RecordFile>, 7>& Files() {
    static auto* files = [] {
        auto* made = new std::array<std::unique_ptr<RecordFile>, 7>;
        for (DataFile file : AllDataFiles) {
            (*made)[std::size_t(file)] = std::make_unique<RecordFile>(DataFileName(file), DataFileBufferSize(file));
        }
        return made;
    }();
    return *files;
}

// DWCOR.DAT counts as empty while it holds no correspondent that is not deleted.
void CheckForActiveCorrespondent(RecordFile& file) {
    bool found = false;
    ForEachRecord<CorRecord>(file, [&found](const CorRecord& record) {
        found = record.status != RecordStatus::Deleted;
        return !found;
    });
    if (!found) file.SetState(FileState::Empty);
    file.Stream().ClearError();
    file.Stream().Seek(0);
}

}  // namespace

const char* DataFileName(DataFile file) { return InfoOf(file).fileName; }

std::size_t DataFileBufferSize(DataFile file) { return InfoOf(file).bufferSize; }

RecordFile& GetDataFile(DataFile file) { return *Files()[std::size_t(file)]; }

FileState StateOf(DataFile file) { return GetDataFile(file).State(); }

FileState OpenDataFile(DataFile file) {
    RecordFile& recordFile = GetDataFile(file);
    if (recordFile.IsOpen()) return recordFile.State();

    const DataFileInfo& info = InfoOf(file);
    if (recordFile.OpenOrCreate(StartDirectoryPath(info.fileName)) != dos::error::None) {
        StoreMessage box;
        box.textId = info.openFailureMessage;
        box.captionId = info.required ? message::CaptionTermination : message::CaptionWarning;
        box.icon = info.required ? MessageIcon::Stop : MessageIcon::Exclamation;
        CurrentReporter().ShowMessage(box);
        if (info.required) CurrentReporter().Terminate();
        return FileState::Closed;
    }
    // The five files opened at start-up are checked there, once.
    if (!info.required && SetAsideDamagedRecords(file)) {
        recordFile.Stream().ClearError();
        recordFile.Stream().Seek(0);
    }
    if (file == DataFile::Correspondent && recordFile.State() == FileState::HasRecords) {
        CheckForActiveCorrespondent(recordFile);
    }
    return recordFile.State();
}

void CloseDataFile(DataFile file) {
    RecordFile& recordFile = GetDataFile(file);
    if (recordFile.IsOpen()) recordFile.Close();
    // What the catalogue files carry may differ when they are opened again (a restore).
    if (file != DataFile::Correspondent && file != DataFile::Tickler) ForgetIdentifierCensus();
}

void CloseDataFiles() {
    for (DataFile file : AllDataFiles) CloseDataFile(file);
}

}  // namespace store
