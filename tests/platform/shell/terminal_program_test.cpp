// Programs that work only in a terminal, as the desktop's application files
// mark them: the default editor and the start of such a program; and which
// handlers' command lines name a program that can be handed the file.

#include "platform/shell/terminal_program.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/shell/default_application.h"
#include "platform/shell/program_start.h"
#include "temporary_drives.h"

namespace {

using dos::testing::TemporaryDrives;

void MakeProgram(const std::string& path, const std::string& script = "#!/bin/true\n") {
    TemporaryDrives::WriteHostFile(path, script);
    chmod(path.c_str(), 0755);
}

// A desktop whose application files are only those written here, and
// the handlers for text/plain that Handlers names.
struct FakeDesktop {
    explicit FakeDesktop(const TemporaryDrives& drives) : data(drives.Root() + "/data") {
        TemporaryDrives::MakeHostDirectory(data);
        TemporaryDrives::MakeHostDirectory(data + "/applications");
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("XDG_DATA_DIRS", data.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (drives.Root() + "/config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (drives.Root() + "/config").c_str(), 1);
    }
    void Entry(const std::string& id, const std::string& exec, bool terminal) const {
        TemporaryDrives::WriteHostFile(data + "/applications/" + id,
                                       "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + exec +
                                           " %F\nTerminal=" + (terminal ? "true" : "false") +
                                           "\nMimeType=text/plain;\n");
    }
    // The default, and the index of handlers that update-desktop-database
    // keeps on a real desktop.
    void Handlers(const std::string& defaultId, const std::string& all) const {
        TemporaryDrives::WriteHostFile(data + "/applications/mimeapps.list",
                                       "[Default Applications]\ntext/plain=" + defaultId + "\n");
        TemporaryDrives::WriteHostFile(data + "/applications/mimeinfo.cache",
                                       "[MIME Cache]\ntext/plain=" + all + "\n");
    }
    std::string data;
};

// vim reached through a link, as Debian's alternatives reach vim.basic.
std::string MakeVim(const TemporaryDrives& drives) {
    const std::string bin = drives.HostC() + "/bin";
    TemporaryDrives::MakeHostDirectory(bin);
    MakeProgram(bin + "/vim.basic");
    EXPECT_EQ(symlink("vim.basic", (bin + "/vim").c_str()), 0);
    return bin;
}

TEST(TerminalProgram, TheOnlyTextHandlerNeedsATerminal) {
    TemporaryDrives drives;
    FakeDesktop desktop(drives);
    const std::string bin = MakeVim(drives);
    desktop.Entry("vim.desktop", "vim", true);
    desktop.Handlers("vim.desktop", "vim.desktop;");
    const std::string vim = bin + "/vim";
    const std::string terminals = drives.Root() + "/terminal";
    TemporaryDrives::MakeHostDirectory(terminals);
    const std::string record = drives.Root() + "/terminal-arguments";
    MakeProgram(terminals + "/x-terminal-emulator", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + "'\n");

    // Without a terminal the editor would run unseen: it is no default, and
    // starting it fails.
    setenv("PATH", bin.c_str(), 1);
    EXPECT_TRUE(shell::NeedsTerminal(vim));
    EXPECT_TRUE(shell::NeedsTerminal(bin + "/vim.basic")) << "reached through the link";
    EXPECT_EQ(shell::ApplicationForType("text/plain"), "");
    EXPECT_EQ(shell::DefaultTextEditor(), "");
    EXPECT_TRUE(shell::CommandForProgram(vim, {"/tmp/LIST.LST"}).empty());
    const shell::ProgramStart refused = shell::StartProgram(vim, {"/tmp/LIST.LST"});
    EXPECT_FALSE(refused.Started());
    EXPECT_TRUE(refused.noTerminal);

    // With the desktop's terminal it runs there, and is shown by the name
    // the user knows rather than by what the link leads to.
    setenv("PATH", (bin + ":" + terminals).c_str(), 1);
    EXPECT_EQ(shell::ApplicationForType("text/plain"), vim);
    EXPECT_EQ(shell::DefaultTextEditor(), "C:\\BIN\\VIM");
    const std::vector<std::string> expected{terminals + "/x-terminal-emulator", "-e", vim, "/tmp/LIST.LST"};
    EXPECT_EQ(shell::CommandForProgram(vim, {"/tmp/LIST.LST"}), expected);
    const shell::ProgramStart started = shell::StartProgram(vim, {"/tmp/LIST.LST"});
    ASSERT_TRUE(started.Started()) << started.error;
    shell::WaitForProgramEnd(started.id);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(record), "-e\n" + vim + "\n/tmp/LIST.LST\n");
}

TEST(TerminalProgram, AGraphicalHandlerIsChosenWhereNoTerminalRunsTheDefault) {
    TemporaryDrives drives;
    FakeDesktop desktop(drives);
    const std::string bin = MakeVim(drives);
    MakeProgram(bin + "/writer");
    desktop.Entry("vim.desktop", "vim", true);
    desktop.Entry("writer.desktop", "writer", false);
    desktop.Handlers("vim.desktop", "vim.desktop;writer.desktop;");
    setenv("PATH", bin.c_str(), 1);

    EXPECT_EQ(shell::DefaultTextEditor(), "C:\\BIN\\WRITER");
    EXPECT_FALSE(shell::NeedsTerminal(bin + "/writer"));
    const std::vector<std::string> direct{bin + "/writer", "F.TXT"};
    EXPECT_EQ(shell::CommandForProgram(bin + "/writer", {"F.TXT"}), direct);
}

// The program is handed the file alone: a handler whose command line starts
// it through another program (env, flatpak, a shell) cannot be named as the
// editor, while options and a quoted path with blanks can. Each case is a
// type of its own whose default is that handler, with writer beside it.
TEST(HandlerCommandLine, OnlyAHandlerThatTakesTheFileAloneIsChosen) {
    TemporaryDrives drives;
    FakeDesktop desktop(drives);
    const std::string bin = drives.HostC() + "/bin";
    TemporaryDrives::MakeHostDirectory(bin);
    TemporaryDrives::MakeHostDirectory(bin + "/My Editor");
    for (const char* name : {"env", "flatpak", "sh", "writer", "My Editor/edit"}) MakeProgram(bin + "/" + name);
    setenv("PATH", bin.c_str(), 1);
    struct Case {
        std::string exec;
        std::string chosen;
    };
    const std::vector<Case> cases = {
        {"env LANG=C writer %F", bin + "/writer"},
        {"flatpak run --command=edit org.example.Edit @@u %U @@", bin + "/writer"},
        {"sh /usr/share/edit/start.sh %f", bin + "/writer"},
        {"writer --new-window %U", bin + "/writer"},
        {"\"" + bin + "/My Editor/edit\" -b %F", bin + "/My Editor/edit"},
    };
    std::string defaults = "[Default Applications]\n", cache = "[MIME Cache]\n";
    const auto entry = [&](const std::string& id, const std::string& exec, const std::string& types) {
        TemporaryDrives::WriteHostFile(desktop.data + "/applications/" + id,
                                       "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + exec +
                                           "\nMimeType=" + types + "\n");
    };
    std::string writerTypes;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string type = "text/x-case" + std::to_string(k);
        entry("case" + std::to_string(k) + ".desktop", cases[k].exec, type + ";");
        defaults += type + "=case" + std::to_string(k) + ".desktop\n";
        cache += type + "=case" + std::to_string(k) + ".desktop;writer.desktop;\n";
        writerTypes += type + ";";
    }
    entry("writer.desktop", "writer %F", writerTypes);
    TemporaryDrives::WriteHostFile(desktop.data + "/applications/mimeapps.list", defaults);
    TemporaryDrives::WriteHostFile(desktop.data + "/applications/mimeinfo.cache", cache);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].exec);
        EXPECT_EQ(shell::ApplicationForType("text/x-case" + std::to_string(k)), cases[k].chosen);
    }
}

}  // namespace
