#pragma once
// The process-wide settings: the stored record (read from DW.INI at
// start-up, written back at shutdown) and the working copies that the
// set-up dialogs change at once. A dialog sets the stored value too only
// when the user asks for the change to be saved.

#include <functional>
#include <string>

#include "store/settings_record.h"

namespace store {

// The stored record. Identifier counters, TicklerOn, AutoBackup and
// QueuedDiskSize are used from here; every other setting from the working copy.
SettingsRecord& StoredSettings();
// The working copies.
UserSettings& WorkingSettings();

// What loading the settings needs from the program around the store.
struct SettingsEnvironment {
    // The desktop's default application for plain text, as a DOS path, or
    // "" when there is none. Asked only when first-run values are made; a
    // path longer than 79 characters leaves the editor field empty.
    std::function<std::string()> defaultTextEditor;
    // The automatic backup of the data files, run when the stored AutoBackup is 1.
    std::function<void()> autoBackup;
    // Told when DW.INI was not there and could not be made (a full disk, a
    // folder that cannot be written).
    std::function<void()> notWritten;
};

// Reads DW.INI from the start directory into the stored record. When the
// file does not exist it is created with the first-run values (a failure to
// create or write it goes to `notWritten`; the values stay in memory). A
// save cut short by a crash is finished or dropped first. A file
// that exists but cannot be read gives the first-run values and is left
// alone. A file shorter than the record keeps first-run values for the
// missing bytes, and a field holding a value no dialog could set gets its
// first-run value. Then the working copies are taken from the stored
// record, and the automatic backup runs when the stored AutoBackup is 1.
void LoadSettings(const SettingsEnvironment& environment = {});

// Writes the stored record over DW.INI (creating the file if it has gone
// since start-up): whole under a temporary name, committed to the disk, then
// renamed, so that DW.INI is always one whole record; where the folder takes
// no new file (read-only, full) the record is written over the one there.
// Returns false when that failed too; nothing is reported.
bool SaveSettings();

}  // namespace store
