#include "platform/win/script/script_environment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/win/backend.h"
#include "platform/win/script/script_backend.h"

namespace win::script {
namespace {

[[noreturn]] void Stop(Transcript* transcript, const std::string& line) {
    if (transcript) {
        transcript->Line(line);
        transcript->Flush();
    }
    std::fprintf(stderr, "diskwright: %s\n", line.c_str());
    std::fflush(nullptr);
    std::_Exit(3);
}

}  // namespace

bool Requested() {
    const char* script = std::getenv("DW_SCRIPT");
    return script && *script;
}

void InstallFromEnvironment() {
    // Lives as long as the process: the backend writes to it until the end.
    static std::unique_ptr<Transcript> transcript;
    const char* transcriptPath = std::getenv("DW_TRANSCRIPT");
    if (transcriptPath && *transcriptPath) {
        std::FILE* file = std::fopen(transcriptPath, "w");
        if (!file) Stop(nullptr, std::string("error: cannot write the transcript ") + transcriptPath);
        transcript = std::make_unique<Transcript>(file, true);
    } else {
        transcript = std::make_unique<Transcript>(stdout, false);
    }
    const std::filesystem::path scriptPath = std::getenv("DW_SCRIPT");
    std::error_code error;
    const auto size = std::filesystem::file_size(scriptPath, error);
    if (error) Stop(transcript.get(), "error: cannot read the script " + scriptPath.string());
    if (size > MaxScriptBytes) Stop(transcript.get(), "error: the script is longer than 4 MiB");
    std::ifstream in(scriptPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) Stop(transcript.get(), "error: cannot read the script " + scriptPath.string());
    auto parsed = ParseScript(text);
    if (!parsed.ok) Stop(transcript.get(), "error line " + std::to_string(parsed.errorLine) + ": " + parsed.error);
    std::string base = scriptPath.parent_path().string();
    if (base.empty()) base = ".";
    InstallBackend(std::make_unique<ScriptBackend>(std::move(parsed.actions), *transcript, base,
                                                   ScriptBackend::Ending::ExitProcess));
}

}  // namespace win::script
