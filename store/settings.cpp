#include "store/settings.h"

#include <algorithm>
#include <array>

#include "platform/dos/dos.h"
#include "store/start_directory.h"

namespace store {

namespace {

constexpr const char* SettingsFileName = "DW.INI";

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

}  // namespace

SettingsRecord& StoredSettings() { return storedSettings; }

UserSettings& WorkingSettings() { return workingSettings; }

void LoadSettings(const SettingsEnvironment& environment) {
    std::string path = StartDirectoryPath(SettingsFileName);
    dos::FileHandle handle = 0;
    dos::DosError error = dos::Open(path, dos::OpenMode::Read, handle);
    if (error == dos::error::None) {
        storedSettings = ReadRecordFrom(handle, environment);
        dos::Close(handle);
    } else {
        storedSettings = FirstRunValues(environment);
        // Only a file that is not there is made anew: creating truncates.
        if (error == dos::error::FileNotFound && dos::Create(path, 0, handle) == dos::error::None) {
            WriteRecordTo(handle, storedSettings);
            dos::Close(handle);
        }
    }
    workingSettings = storedSettings;
    if (storedSettings.autoBackup == 1 && environment.autoBackup) environment.autoBackup();
}

bool SaveSettings() {
    std::string path = StartDirectoryPath(SettingsFileName);
    dos::FileHandle handle = 0;
    dos::DosError error = dos::Open(path, dos::OpenMode::ReadWrite, handle);
    if (error == dos::error::FileNotFound) error = dos::Create(path, 0, handle);
    if (error != dos::error::None) return false;
    bool written = WriteRecordTo(handle, storedSettings);
    return dos::Close(handle) == dos::error::None && written;
}

}  // namespace store
