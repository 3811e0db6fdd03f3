#pragma once
// What the option dialogs' tests share: the program's resources, a private
// drive C:, first-run settings, a removable-drive map, and a scripted run
// with the program's main window up.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/win/script/script_session.h"
#include "resources/embedded_resources.h"
#include "shared/removable_drive_map.h"
#include "store/settings.h"
#include "temporary_drives.h"

namespace options::testing {

// "AB" followed by 24 '#': drives A and B are floppies.
inline std::string DriveMap(const std::string& removableLetters) {
    std::string map(26, shared::NotRemovable);
    for (char letter : removableLetters) map[std::size_t(letter - 'A')] = letter;
    return map;
}

class OptionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto error = resources::InstallEmbedded();
        ASSERT_FALSE(error) << *error;
        store::StoredSettings() = store::SettingsRecord::FirstRun("C:\\WINDOWS\\NOTEPAD.EXE");
        store::WorkingSettings() = store::StoredSettings();
        shared::SetRemovableDriveMap(DriveMap("AB"));
    }

    // Runs `program` in a scripted session with the main window made; returns
    // the exit code and keeps the transcript.
    int Run(const std::string& script, const std::function<void(app::MainWindow&)>& program) {
        win::script::ScriptSession session(script);
        const int code = session.Run([&] {
            app::MainWindow mainWindow;
            ASSERT_TRUE(mainWindow.CreateMainWindow());
            program(mainWindow);
        });
        transcript_ = session.TranscriptLines();
        return code;
    }

    dos::testing::TemporaryDrives drives_;
    std::vector<std::string> transcript_;
};

}  // namespace options::testing
