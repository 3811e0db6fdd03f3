#include "platform/win/script/script_session.h"

#include "platform/win/message_queue.h"
#include "platform/win/script/script_backend.h"

namespace win::script {

ScriptSession::ScriptSession(std::string_view scriptText, std::string baseDirectory)
    : parsed_(ParseScript(scriptText)), baseDirectory_(std::move(baseDirectory)) {}

int ScriptSession::Run(const std::function<void()>& program) {
    if (!parsed_.ok) {
        transcript_.Line("error line " + std::to_string(parsed_.errorLine) + ": " + parsed_.error);
        return 3;
    }
    auto owned = std::make_unique<ScriptBackend>(parsed_.actions, transcript_, baseDirectory_,
                                                 ScriptBackend::Ending::ReturnToSession);
    ScriptBackend* backend = owned.get();
    auto previous = InstallBackend(std::move(owned));
    int code = 0;
    try {
        program();
        MessageQueue::Instance().DeliverAll();
        if (backend->ActionsLeft() > 0) {
            const auto& unused = parsed_.actions[parsed_.actions.size() - backend->ActionsLeft()];
            transcript_.Line("error line " + std::to_string(unused.line) + ": \"" + unused.source +
                             "\" was not used");
            code = 3;
        }
    } catch (const ScriptRunEnded& ended) {
        code = ended.exitCode;
    }
    transcript_.Flush();
    MessageQueue::Instance().Clear();
    InstallBackend(std::move(previous));
    return code;
}

std::vector<std::string> ScriptSession::TranscriptLines() const {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : transcript_.Text()) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace win::script
