// Runs one scripted end-to-end scenario: prepares a fresh drive set-up in a
// temporary folder, starts the program there with the scenario's script and
// compares the transcript with the expected one.
//
//   dw_scenario_runner DISKWRIGHT SCENARIO.dws [--dll libDWLINK.so] [--help-file DWH3.HLP]
//
// The run root holds: c/ (drive C:, with the start directory c/DISKWRT),
// dosdevices/ (a: and b: empty floppy drives, c: the folder c/), a copy of the
// scenario (so the script's relative insert paths resolve inside the root) and
// whatever the scenario's set-up lines make. Set-up lines are comments to the
// script ("#!" at the start of a line):
//
//   #! copy floppies/letters.img        copy a file or folder from the scenario's folder into the root
//   #! floppy blank.img 1440 [LABEL]    make an empty FAT floppy image in the root (mkfs.fat)
//   #! mkdir blank.img /GAMES           make a directory on an image (mmd)
//   #! put blank.img files/a.txt /GAMES/A.TXT   copy a file of the scenario's folder onto an image (mcopy)
//   #! drive A blank.img                drive A: holds that image of the root ("" for an empty drive)
//   #! cfile DISKWRT/DW.INI files/dw.ini   copy a file of the scenario's folder onto drive C:
//   #! cdir DATA                        make a folder on drive C:
//   #! today 2027-03-01                 the program runs with that date (faketime, clock running from 09:00)
//   #! restart [2027-03-01]             the script so far is one run; the program starts again for the
//                                       rest, in the same root, on the date given (else the real one)
//
// A scenario with restarts runs the program once per part; the transcript
// is the parts' transcripts with a line "#! restart" between them.
// Exit code 0 when the transcript equals SCENARIO.dwt and every image a
// "floppy" line made still passes fsck.fat -n; otherwise the differences are
// printed and the exit code is 1. DW_UPDATE_SCENARIOS=1 writes
// the transcript as the new expectation instead; DW_KEEP_SCENARIO=1 keeps the
// run root.

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Failure {
    std::string message;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word == "\"\"" ? std::string() : word);
    return words;
}

// A relative path that stays inside its base.
fs::path Inside(const fs::path& base, const std::string& relative) {
    const fs::path path(relative);
    if (relative.empty() || path.is_absolute()) throw Failure{"the path \"" + relative + "\" must be relative"};
    for (const auto& part : path) {
        if (part == "..") throw Failure{"the path \"" + relative + "\" leaves its folder"};
    }
    return base / path;
}

// The file of a program named without a folder, found on PATH or in the
// system folders that an ordinary user's PATH leaves out (mkfs.fat lives in
// /usr/sbin); "" when there is none.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::istringstream folders(std::string(path ? path : "") + ":/usr/sbin:/sbin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::string();
}

int Run(const std::vector<std::string>& argv, const std::vector<std::string>& environment, const fs::path& where) {
    const std::string file = FindProgram(argv[0]);
    if (file.empty()) throw Failure{"the program " + argv[0] + " is not installed (scripts/install-deps.sh installs it)"};
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const auto& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw Failure{std::string("fork failed: ") + std::strerror(errno)};
    if (pid == 0) {
        if (!where.empty() && chdir(where.c_str()) != 0) _exit(126);
        execve(file.c_str(), args.data(), env.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw Failure{"waitpid failed"};
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

std::vector<std::string> CurrentEnvironment() {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) out.emplace_back(*e);
    return out;
}

void SetVariable(std::vector<std::string>& environment, const std::string& name, const std::string& value) {
    const std::string prefix = name + "=";
    for (auto& entry : environment) {
        if (entry.rfind(prefix, 0) == 0) {
            entry = prefix + value;
            return;
        }
    }
    environment.push_back(prefix + value);
}

void Tool(const std::vector<std::string>& argv) {
    if (Run(argv, CurrentEnvironment(), {}) != 0) throw Failure{"the set-up command " + argv[0] + " failed"};
}

void LinkDrive(const fs::path& dosdevices, char letter, const fs::path& target) {
    const fs::path entry = dosdevices / (std::string(1, static_cast<char>(std::tolower(letter))) + ":");
    std::error_code ignored;
    fs::remove(entry, ignored);
    fs::create_symlink(target, entry);
}

// `made` collects the images the set-up makes, sound at the start.
void SetUp(const std::string& line, const fs::path& scenarioDir, const fs::path& root, const fs::path& dosdevices,
           std::vector<fs::path>& made) {
    const auto words = Words(line);
    if (words.empty()) throw Failure{"an empty set-up line"};
    const std::string& verb = words[0];
    auto need = [&](std::size_t count) {
        if (words.size() < count + 1 || words.size() > count + 2)
            throw Failure{"wrong number of words in \"#! " + line + "\""};
    };
    if (verb == "copy") {
        need(1);
        const fs::path destination = Inside(root, words.size() > 2 ? words[2] : words[1]);
        fs::create_directories(destination.parent_path());
        fs::copy(Inside(scenarioDir, words[1]), destination, fs::copy_options::recursive);
    } else if (verb == "floppy") {
        need(2);
        const fs::path image = Inside(root, words[1]);
        fs::create_directories(image.parent_path());
        std::vector<std::string> argv{"mkfs.fat", "-C"};
        if (words.size() > 3) {
            argv.push_back("-n");
            argv.push_back(words[3]);
        }
        argv.push_back(image.string());
        argv.push_back(words[2]);
        Tool(argv);
        made.push_back(image);
    } else if (verb == "mkdir") {
        need(2);
        Tool({"mmd", "-i", Inside(root, words[1]).string(), "::" + words[2]});
    } else if (verb == "put") {
        need(3);
        Tool({"mcopy", "-i", Inside(root, words[1]).string(), Inside(scenarioDir, words[2]).string(), "::" + words[3]});
    } else if (verb == "drive") {
        need(1);
        if (words[1].size() != 1 || !std::isalpha(static_cast<unsigned char>(words[1][0])))
            throw Failure{"a drive letter, not \"" + words[1] + "\""};
        const fs::path target = words.size() > 2 && !words[2].empty() ? Inside(root, words[2]) : root / "media" / words[1];
        LinkDrive(dosdevices, words[1][0], target);
    } else if (verb == "cfile") {
        need(2);
        const fs::path destination = Inside(root / "c", words[1]);
        fs::create_directories(destination.parent_path());
        fs::copy_file(Inside(scenarioDir, words[2]), destination, fs::copy_options::overwrite_existing);
    } else if (verb == "cdir") {
        need(1);
        fs::create_directories(Inside(root / "c", words[1]));
    } else if (verb == "today" || verb == "restart") {
        // Taken by the runs (ScriptParts).
    } else if (verb == "printer" || verb == "pdftext") {
        // Taken by the run's environment and its end (PrintsToPdf, PdfTexts).
        need(1);
        if (verb == "printer" && words[1] != "pdf") throw Failure{"the printer can only be \"pdf\""};
    } else {
        throw Failure{"unknown set-up line \"#! " + line + "\""};
    }
}

// "#! printer pdf": the run prints through the real PDF output.
bool PrintsToPdf(const std::string& scriptText) {
    for (const auto& line : SplitLines(scriptText))
        if (line.rfind("#!", 0) == 0 && Words(line.substr(2)) == std::vector<std::string>{"printer", "pdf"}) return true;
    return false;
}

// "#! pdftext c/DISKWRT/X.pdf": after the runs, the file's text as pdftotext
// lays it out joins the transcript, each line after "pdf ", each page
// after "pdf page N" ("pdf missing" when the run made no such file).
std::string PdfTexts(const std::string& scriptText, const fs::path& root) {
    std::string texts;
    for (const auto& line : SplitLines(scriptText)) {
        if (line.rfind("#!", 0) != 0) continue;
        const auto words = Words(line.substr(2));
        if (words.size() != 2 || words[0] != "pdftext") continue;
        const fs::path pdf = Inside(root, words[1]);
        texts += "#! pdftext " + words[1] + "\n";
        if (!fs::exists(pdf)) {
            texts += "pdf missing\n";
            continue;
        }
        const fs::path text = root / "pdftext.txt";
        if (Run({"pdftotext", "-layout", pdf.string(), text.string()}, CurrentEnvironment(), {}) != 0)
            throw Failure{"pdftotext could not read " + words[1]};
        int page = 1;
        texts += "pdf page 1\n";
        std::string content = ReadText(text);
        if (content.ends_with("\f")) content.pop_back();
        for (std::string pdfLine : SplitLines(content)) {
            while (!pdfLine.empty() && pdfLine[0] == '\f') {
                pdfLine.erase(0, 1);
                texts += "pdf page " + std::to_string(++page) + "\n";
            }
            while (!pdfLine.empty() && pdfLine.back() == ' ') pdfLine.pop_back();
            if (!pdfLine.empty()) texts += "pdf " + pdfLine + "\n";
        }
    }
    return texts;
}

// Prints the lines that differ, in the manner of diff: "-" expected, "+" got.
void PrintDifferences(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    const std::size_t n = expected.size();
    const std::size_t m = actual.size();
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                                     : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            std::cout << "  " << expected[i] << "\n";
            ++i;
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            std::cout << "- " << expected[i++] << "\n";
        } else {
            std::cout << "+ " << actual[j++] << "\n";
        }
    }
}

// One run of the program: its part of the script and the date it runs on
// ("" for the real one).
struct ScriptPart {
    std::string text;
    std::string today;
};

bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

std::vector<ScriptPart> ScriptParts(const std::string& scriptText) {
    std::vector<ScriptPart> parts(1);
    for (const auto& line : SplitLines(scriptText)) {
        if (line.rfind("#!", 0) == 0) {
            const auto words = Words(line.substr(2));
            if (!words.empty() && (words[0] == "today" || words[0] == "restart")) {
                if (words[0] == "restart") parts.emplace_back();
                if (words.size() > 2 || (words[0] == "today" && words.size() != 2))
                    throw Failure{"wrong number of words in \"" + line + "\""};
                if (words.size() == 2) {
                    if (!IsDate(words[1])) throw Failure{"a date YYYY-MM-DD, not \"" + words[1] + "\""};
                    parts.back().today = words[1];
                }
                continue;
            }
        }
        parts.back().text += line + "\n";
    }
    return parts;
}

// The run's temporary root, removed however the run ends unless
// DW_KEEP_SCENARIO=1 asks to keep it.
struct RunRoot {
    fs::path path;
    RunRoot() {
        std::string pattern = (fs::temp_directory_path() / "dwscenario-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw Failure{"cannot make a temporary folder"};
        path = pattern;
    }
    ~RunRoot() {
        const char* keep = std::getenv("DW_KEEP_SCENARIO");
        if (keep && std::string(keep) == "1") {
            std::cout << "kept " << path << "\n";
            return;
        }
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    RunRoot(const RunRoot&) = delete;
    RunRoot& operator=(const RunRoot&) = delete;
};

int RunScenario(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::cerr << "usage: dw_scenario_runner DISKWRIGHT SCENARIO.dws [--dll FILE] [--help-file FILE]\n";
        return 2;
    }
    const fs::path program = fs::absolute(args[0]);
    const fs::path scenario = fs::absolute(args[1]);
    fs::path dll;
    fs::path helpFile;
    for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == "--dll") dll = args[i + 1];
        else if (args[i] == "--help-file") helpFile = args[i + 1];
        else throw Failure{"unknown option " + args[i]};
    }

    const RunRoot run;
    const fs::path& root = run.path;
    const fs::path drive = root / "c";
    const fs::path start = drive / "DISKWRT";
    const fs::path dosdevices = root / "dosdevices";
    for (const auto& folder : {start, dosdevices, root / "media", root / "home", root / "config", root / "cache",
                               root / "runtime"})
        fs::create_directories(folder);
    LinkDrive(dosdevices, 'c', drive);
    LinkDrive(dosdevices, 'a', root / "media" / "A");
    LinkDrive(dosdevices, 'b', root / "media" / "B");
    if (!dll.empty()) fs::copy_file(dll, start / "DWLINK.DLL");
    if (!helpFile.empty()) fs::copy_file(helpFile, start / "DWH3.HLP");

    const std::string scriptText = ReadText(scenario);
    std::vector<fs::path> madeImages;
    for (const auto& line : SplitLines(scriptText)) {
        if (line.rfind("#!", 0) == 0) SetUp(line.substr(2), scenario.parent_path(), root, dosdevices, madeImages);
    }
    const std::vector<ScriptPart> parts = ScriptParts(scriptText);
    auto environment = CurrentEnvironment();
    SetVariable(environment, "DISKWRIGHT_DOSDEVICES", dosdevices.string());
    SetVariable(environment, "DW_INSTANCE_LOCK", (root / "instance.lock").string());
    SetVariable(environment, "HOME", (root / "home").string());
    SetVariable(environment, "XDG_CONFIG_HOME", (root / "config").string());
    SetVariable(environment, "XDG_CACHE_HOME", (root / "cache").string());
    SetVariable(environment, "XDG_RUNTIME_DIR", (root / "runtime").string());
    SetVariable(environment, "QT_QPA_PLATFORM", "offscreen");
    if (PrintsToPdf(scriptText)) SetVariable(environment, "DW_PRINTER", "pdf");
    std::string actual;
    int exitCode = 0;
    bool killed = false;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const std::string suffix = parts.size() == 1 ? std::string() : "-" + std::to_string(index + 1);
        const fs::path script = root / (scenario.stem().string() + suffix + ".dws");
        std::ofstream(script, std::ios::binary) << parts[index].text;
        const fs::path transcript = root / ("transcript" + suffix + ".txt");
        SetVariable(environment, "DW_SCRIPT", script.string());
        SetVariable(environment, "DW_TRANSCRIPT", transcript.string());
        std::vector<std::string> argv{program.string()};
        if (!parts[index].today.empty()) argv.insert(argv.begin(), {"faketime", parts[index].today + " 09:00:00"});
        exitCode = Run(argv, environment, start);
        if (exitCode >= 128) killed = true;
        if (index > 0) actual += "#! restart\n";
        actual += ReadText(transcript);
    }
    // The run's own folder differs from run to run: a path in it reads ROOT/...
    for (std::size_t at = actual.find(root.string()); at != std::string::npos; at = actual.find(root.string(), at))
        actual.replace(at, root.string().size(), "ROOT");
    actual += PdfTexts(scriptText, root);
    fs::path expectedPath = scenario;
    expectedPath.replace_extension(".dwt");
    const char* update = std::getenv("DW_UPDATE_SCENARIOS");
    int result = 0;
    if (update && std::string(update) == "1") {
        std::ofstream(expectedPath, std::ios::binary) << actual;
        std::cout << "wrote " << expectedPath << "\n";
    } else if (!fs::exists(expectedPath)) {
        std::cout << "no expected transcript " << expectedPath << "; the run wrote (exit " << exitCode << "):\n"
                  << actual;
        result = 1;
    } else if (ReadText(expectedPath) != actual) {
        std::cout << "transcript differs from " << expectedPath << " (exit " << exitCode << "):\n";
        PrintDifferences(SplitLines(ReadText(expectedPath)), SplitLines(actual));
        result = 1;
    }
    if (killed) {
        std::cout << "the program died by a signal\n";
        result = 1;
    }
    // Whatever the program wrote, the images the set-up made must still be
    // sound file systems.
    for (const auto& image : madeImages) {
        if (!fs::exists(image)) continue;
        if (Run({"fsck.fat", "-n", image.string()}, CurrentEnvironment(), {}) != 0) {
            std::cout << "fsck.fat -n finds " << image.filename() << " damaged after the run\n";
            result = 1;
        }
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return RunScenario(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Failure& failure) {
        std::cerr << "scenario set-up: " << failure.message << "\n";
    } catch (const fs::filesystem_error& error) {
        std::cerr << "scenario set-up: " << error.what() << "\n";
    }
    return 1;
}
