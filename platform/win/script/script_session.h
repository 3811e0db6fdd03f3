#pragma once
// Running a script in-process, for tests: the same backend as the program's
// DW_SCRIPT run, with the transcript kept in memory.
//
//   win::script::ScriptSession session(R"(
//       dialog NEWLIBDLG
//       type 101 "Games"
//       click 1
//   )");
//   const int code = session.Run([&] { NewLibDlg dialog(&mainWindow); dialog.Execute(); });
//   EXPECT_EQ(code, 0);
//   EXPECT_EQ(session.Transcript(), "dialog NEWLIBDLG open modal\ndialog NEWLIBDLG end 1\n");
//
// Run returns the exit code: the code given to ExitProcess, 3 when the script
// stopped with an error (the transcript's last line says why), 3 when the
// program returned while actions were left ("error line N: ... was not used"),
// else 0.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/script/script_action.h"
#include "platform/win/script/transcript.h"

namespace win::script {

class ScriptSession {
public:
    // baseDirectory resolves insert's relative paths.
    explicit ScriptSession(std::string_view scriptText, std::string baseDirectory = ".");

    // Installs the scripted backend, runs the program code, puts the previous
    // backend back.
    int Run(const std::function<void()>& program);

    const std::string& Transcript() const { return transcript_.Text(); }
    std::vector<std::string> TranscriptLines() const;

private:
    ScriptParseResult parsed_;
    std::string baseDirectory_;
    win::script::Transcript transcript_;
};

}  // namespace win::script
