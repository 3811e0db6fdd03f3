// The desktop's default text editor as a DOS path.

#include "platform/shell/default_application.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include "temporary_drives.h"

namespace {

using dos::testing::TemporaryDrives;

void MakeProgram(const std::string& path) {
    TemporaryDrives::WriteHostFile(path, "#!/bin/true\n");
    chmod(path.c_str(), 0755);
}

TEST(DefaultApplication, AHostProgramIsNamedByItsDosPath) {
    TemporaryDrives drives;
    TemporaryDrives::MakeHostDirectory(drives.HostC() + "/bin");
    MakeProgram(drives.HostC() + "/bin/edit");
    MakeProgram(drives.HostC() + "/bin/gnome-text-editor");
    std::string deep = drives.HostC();
    for (int i = 0; i < 12; ++i) {
        deep += "/LONGNAME" + std::to_string(i % 10);
        TemporaryDrives::MakeHostDirectory(deep);
    }
    MakeProgram(deep + "/EDITOR");

    EXPECT_EQ(shell::DosPathOfHostProgram(drives.HostC() + "/bin/edit"), "C:\\BIN\\EDIT");
    EXPECT_EQ(shell::DosPathOfHostProgram(drives.HostC() + "/bin/gnome-text-editor"), "C:\\BIN\\GNOME-~1");
    EXPECT_EQ(shell::DosPathOfHostProgram(deep + "/EDITOR"), "") << "longer than 79 characters";
    EXPECT_EQ(shell::DosPathOfHostProgram(drives.HostC() + "/bin/missing"), "");
    EXPECT_EQ(shell::DosPathOfHostProgram(""), "");

    setenv("PATH", (drives.HostC() + "/bin").c_str(), 1);
    EXPECT_EQ(shell::DosPathOfHostProgram("edit"), "C:\\BIN\\EDIT");
}

TEST(DefaultApplication, TheDesktopsTextEditorComesFromItsApplicationFiles) {
    TemporaryDrives drives;
    const std::string data = drives.Root() + "/data";
    TemporaryDrives::MakeHostDirectory(data);
    TemporaryDrives::MakeHostDirectory(data + "/applications");
    TemporaryDrives::MakeHostDirectory(drives.HostC() + "/tools");
    MakeProgram(drives.HostC() + "/tools/writer");
    TemporaryDrives::WriteHostFile(data + "/applications/writer.desktop",
                                   "[Desktop Entry]\nType=Application\nName=Writer\nExec=" + drives.HostC() +
                                       "/tools/writer %f\nMimeType=text/plain;\n");
    TemporaryDrives::WriteHostFile(data + "/applications/mimeapps.list",
                                   "[Default Applications]\ntext/plain=writer.desktop\n");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_DATA_DIRS", data.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (drives.Root() + "/config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (drives.Root() + "/config").c_str(), 1);
    EXPECT_EQ(shell::DefaultTextEditor(), "C:\\TOOLS\\WRITER");
}

}  // namespace
