#pragma once
// What the shell's tests share: the program's resources installed once, and
// a scripted session that runs program code and returns its transcript.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win/script/script_session.h"
#include "resources/embedded_resources.h"

namespace app::testing {

inline void InstallResources() {
    const auto error = resources::InstallEmbedded();
    ASSERT_FALSE(error) << *error;
}

// Runs `program` under the script; expects exit code `expectedCode`.
inline std::string RunScripted(const std::string& script, const std::function<void()>& program,
                               int expectedCode = 0) {
    win::script::ScriptSession session(script);
    const int code = session.Run(program);
    EXPECT_EQ(code, expectedCode) << session.Transcript();
    return session.Transcript();
}

}  // namespace app::testing
