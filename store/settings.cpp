#include "store/settings.h"

#include <algorithm>
#include <array>

#include "platform/dos/dos.h"
#include "store/copy_journal.h"
#include "store/durable_files.h"
#include "store/start_directory.h"

namespace store {

namespace {

constexpr const char* SettingsFileName = "DW.INI";
// Where a new DW.INI is written whole before it takes the name. Not one of
// the backup's temporary names, which a recovered copy deletes.
constexpr const char* NewSettingsFileName = "DWINI.$$$";

SettingsRecord storedSettings;
UserSettings workingSettings;

SettingsRecord FirstRunValues(const SettingsEnvironment& environment) {
    return SettingsRecord::FirstRun(environment.defaultTextEditor ? environment.defaultTextEditor() : "");
}

bool WriteRecordTo(dos::FileHandle handle, const SettingsRecord& record) {
    std::array<std::uint8_t, SettingsRecord::Length> bytes{};
    record.Encode(bytes);
    std::uint32_t reached = 0;
    std::size_t done = 0;
    if (dos::Seek(handle, 0, dos::SeekOrigin::Begin, reached) != dos::error::None) return false;
    return dos::Write(handle, bytes.data(), bytes.size(), done) == dos::error::None && done == bytes.size();
}

// Reads the record of an open DW.INI; the bytes a short file lacks keep
// the first-run values.
SettingsRecord ReadRecordFrom(dos::FileHandle handle, const SettingsEnvironment& environment) {
    std::array<std::uint8_t, SettingsRecord::Length> bytes{};
    std::size_t done = 0;
    if (dos::Read(handle, bytes.data(), bytes.size(), done) != dos::error::None) done = 0;
    SettingsRecord fallback = done < bytes.size() ? FirstRunValues(environment) : SettingsRecord::FirstRun("");
    if (done < bytes.size()) {
        std::array<std::uint8_t, SettingsRecord::Length> complete{};
        fallback.Encode(complete);
        std::copy_n(bytes.begin(), done, complete.begin());
        bytes = complete;
    }
    SettingsRecord record = SettingsRecord::Decode(bytes);
    record.ReplaceInvalidValues(fallback);
    return record;
}

// A new DW.INI is complete before the old one is deleted, so one found
// alone is the one to keep; beside the old one it may be cut short.
void FinishInterruptedSave() {
    const std::string newPath = StartDirectoryPath(NewSettingsFileName);
    if (!FileExists(newPath)) return;
    const std::string path = StartDirectoryPath(SettingsFileName);
    if (FileExists(path))
        dos::Delete(newPath);
    else
        dos::Rename(newPath, path);
    CommitStartDirectory();
}

}  // namespace

SettingsRecord& StoredSettings() { return storedSettings; }

UserSettings& WorkingSettings() { return workingSettings; }

void LoadSettings(const SettingsEnvironment& environment) {
    FinishInterruptedSave();
    std::string path = StartDirectoryPath(SettingsFileName);
    dos::FileHandle handle = 0;
    dos::DosError error = dos::Open(path, dos::OpenMode::Read, handle);
    if (error == dos::error::None) {
        storedSettings = ReadRecordFrom(handle, environment);
        dos::Close(handle);
    } else {
        storedSettings = FirstRunValues(environment);
        // Only a file that is not there is made anew: creating truncates.
        if (error == dos::error::FileNotFound && !SaveSettings() && environment.notWritten)
            environment.notWritten();
    }
    workingSettings = storedSettings;
    if (storedSettings.autoBackup == 1 && environment.autoBackup) environment.autoBackup();
}

namespace {

// The record written whole under another name first, so that a crash or a
// power cut never leaves DW.INI empty or cut short.
bool ReplaceWhole() {
    const std::string newPath = StartDirectoryPath(NewSettingsFileName);
    dos::FileHandle handle = 0;
    if (dos::Create(newPath, 0, handle) != dos::error::None) return false;
    bool written = WriteRecordTo(handle, storedSettings) && dos::Commit(handle) == dos::error::None;
    written = dos::Close(handle) == dos::error::None && written;
    if (!written) {
        dos::Delete(newPath);
        return false;
    }
    const std::string path = StartDirectoryPath(SettingsFileName);
    const dos::DosError deleted = dos::Delete(path);
    if (deleted != dos::error::None && deleted != dos::error::FileNotFound) {
        dos::Delete(newPath);
        return false;
    }
    // A rename that fails leaves the whole new record under its temporary
    // name, which the next start puts in place.
    written = dos::Rename(newPath, path) == dos::error::None;
    CommitStartDirectory();
    return written;
}

// The record written over the one in DW.INI, as a folder that takes no new
// file (read-only, or a full disk) still allows.
bool WriteOver() {
    const std::string path = StartDirectoryPath(SettingsFileName);
    dos::FileHandle handle = 0;
    dos::DosError error = dos::Open(path, dos::OpenMode::ReadWrite, handle);
    const bool created = error == dos::error::FileNotFound;
    if (created) error = dos::Create(path, 0, handle);
    if (error != dos::error::None) return false;
    bool written = WriteRecordTo(handle, storedSettings) && dos::Commit(handle) == dos::error::None;
    written = dos::Close(handle) == dos::error::None && written;
    // A record cut short is no settings file: the next start makes it anew.
    if (created && !written) dos::Delete(path);
    return written;
}

}  // namespace

bool SaveSettings() { return ReplaceWhole() || WriteOver(); }

}  // namespace store
