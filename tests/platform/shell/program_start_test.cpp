// Starting programs with an argument vector and noticing their end; in a
// scripted run the start is a transcript line.

#include "platform/shell/program_start.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/win/script/script_session.h"
#include "tests/support/temp_directory.h"

namespace {

// Waits for a started program's end (the programs used end at once).
void WaitForEnd(shell::ProgramId id) {
    while (shell::IsProgramRunning(id)) {
    }
}

TEST(ProgramStart, ArgumentsReachTheProgramUnchangedWithoutAShell) {
    dw::test::TempDirectory directory;
    const std::string source = directory.File("a b; echo x > y.txt");
    {
        std::ofstream out(source);
        out << "copied";
    }
    const std::string target = directory.File("$(target).txt");
    const shell::ProgramStart start = shell::StartProgram("/bin/cp", {source, target});
    ASSERT_TRUE(start.Started()) << start.error;
    WaitForEnd(start.id);
    std::ifstream in(target);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "copied");
    EXPECT_FALSE(std::ifstream(directory.File("y.txt")).good());
}

TEST(ProgramStart, AMissingProgramDoesNotStart) {
    const shell::ProgramStart start = shell::StartProgram("/no/such/program", {});
    EXPECT_FALSE(start.Started());
    EXPECT_EQ(start.error, ENOENT);
    EXPECT_FALSE(shell::IsProgramRunning(0));
}

TEST(ProgramStart, TheEndOfAProgramIsNoticed) {
    const shell::ProgramStart start = shell::StartProgram("/bin/true", {});
    ASSERT_TRUE(start.Started());
    WaitForEnd(start.id);
    EXPECT_FALSE(shell::IsProgramRunning(start.id));
}

TEST(ProgramStart, AProgramEndingAtOnceAndWellMayHaveHandedItsFileOn) {
    // An editor that passes its file to one already running ends at once
    // with success; one that fails to start its work does not count.
    const struct {
        const char* program;
        bool atOnce;
    } cases[] = {{"/bin/true", true}, {"/bin/false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const shell::ProgramStart start = shell::StartProgram(c.program, {});
        ASSERT_TRUE(start.Started());
        WaitForEnd(start.id);
        EXPECT_EQ(shell::ProgramEndedAtOnce(start.id), c.atOnce);
        // Asked once per end.
        EXPECT_FALSE(shell::ProgramEndedAtOnce(start.id));
    }
}

TEST(ProgramStart, AScriptedRunWritesTheStartToTheTranscript) {
    auto previous = shell::InstallProgramLauncher(shell::MakeTranscriptLauncher());
    win::script::ScriptSession session("");
    shell::ProgramStart start;
    EXPECT_EQ(session.Run([&] { start = shell::StartProgram("/usr/bin/gedit", {"/home/u/.cache/X \"1\".TXT"}); }), 0);
    shell::InstallProgramLauncher(std::move(previous));
    EXPECT_TRUE(start.Started());
    EXPECT_EQ(session.Transcript(), "exec \"/usr/bin/gedit\" \"/home/u/.cache/X \\\"1\\\".TXT\"\n");
}

}  // namespace
