#include "tests/support/mtools_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

const Environment& MtoolsEnvironment()
{
    static const Environment environment = {
        {"MTOOLS_SKIP_CHECK", "1"},
        {"MTOOLSRC", "/dev/null"},
        {"MTOOLS_NO_VFAT", "1"},
        {"MTOOLS_LOWER_CASE", "0"},
    };
    return environment;
}

bool WriteHostFile(const std::string& path, const std::string& content, std::time_t modified)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(content.data(), std::streamsize(content.size()));
        if (!out)
            return false;
    }
    if (modified == 0)
        return true;
    timespec times[2] = {{modified, 0}, {modified, 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace

MtoolsImage::MtoolsImage(std::string imagePath) : imagePath_(std::move(imagePath)) {}

std::string MtoolsImage::MtoolsPath(const std::string& dosPath)
{
    std::string path = "::";
    for (char c : dosPath)
        path += c == '\\' ? '/' : c;
    if (path == "::")
        path = "::/";
    return path;
}

ToolResult MtoolsImage::Run(std::vector<std::string> argv)
{
    argv.insert(argv.begin() + 1, {"-i", imagePath_});
    ToolResult result = RunTool(argv, MtoolsEnvironment());
    if (!result.Succeeded())
        lastError_ = argv[0] + ": " + result.output + result.errors;
    return result;
}

bool MtoolsImage::Succeeds(std::vector<std::string> argv)
{
    return Run(std::move(argv)).Succeeded();
}

bool MtoolsImage::WriteFile(const std::string& dosPath, const std::string& content, std::time_t modified)
{
    TempDirectory scratch;
    std::string host = scratch.File("content");
    if (!WriteHostFile(host, content, modified)) {
        lastError_ = "cannot write " + host;
        return false;
    }
    return CopyIn(host, dosPath);
}

bool MtoolsImage::CopyIn(const std::string& hostFile, const std::string& dosPath)
{
    return Succeeds({"mcopy", "-o", "-m", hostFile, MtoolsPath(dosPath)});
}

bool MtoolsImage::MakeDirectory(const std::string& dosPath)
{
    return Succeeds({"mmd", MtoolsPath(dosPath)});
}

bool MtoolsImage::RemoveDirectory(const std::string& dosPath)
{
    return Succeeds({"mrd", MtoolsPath(dosPath)});
}

bool MtoolsImage::Delete(const std::string& dosPath)
{
    return Succeeds({"mdel", MtoolsPath(dosPath)});
}

bool MtoolsImage::SetAttributes(const std::string& dosPath, const std::string& changes)
{
    std::vector<std::string> argv = {"mattrib"};
    std::istringstream words(changes);
    for (std::string word; words >> word;)
        argv.push_back(word);
    argv.push_back(MtoolsPath(dosPath));
    return Succeeds(argv);
}

bool MtoolsImage::SetLabel(const std::string& label)
{
    if (label.empty())
        return Succeeds({"mlabel", "-c", "::"});
    return Succeeds({"mlabel", "::" + label});
}

std::optional<std::string> MtoolsImage::ReadFile(const std::string& dosPath)
{
    TempDirectory scratch;
    std::string host = scratch.File("copy");
    if (!Succeeds({"mcopy", "-n", MtoolsPath(dosPath), host}))
        return std::nullopt;
    std::ifstream in(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::map<std::string, std::string>> MtoolsImage::ReadAllFiles()
{
    TempDirectory scratch;
    if (!Succeeds({"mcopy", "-s", "-n", "::/", scratch.Path() + "/"}))
        return std::nullopt;
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(scratch.Path())) {
        if (!item.is_regular_file())
            continue;
        std::string path = "\\" + std::filesystem::relative(item.path(), scratch.Path()).string();
        for (char& c : path) {
            if (c == '/')
                c = '\\';
        }
        std::ifstream in(item.path(), std::ios::binary);
        files[path] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

std::optional<MtoolsListing> MtoolsImage::List(const std::string& dosDirectory)
{
    ToolResult result = Run({"mdir", "-a", MtoolsPath(dosDirectory)});
    // mdir fails on an empty directory ("No files") yet prints the free space.
    if (!result.Succeeded() && result.output.find("No files") == std::string::npos)
        return std::nullopt;
    return ParseMdirListing(result.output);
}

std::optional<std::uint8_t> MtoolsImage::Attributes(const std::string& dosPath)
{
    ToolResult result = Run({"mattrib", MtoolsPath(dosPath)});
    if (!result.Succeeded())
        return std::nullopt;
    std::map<std::string, std::uint8_t> all = ParseMattribListing(result.output);
    if (all.size() != 1)
        return std::nullopt;
    return all.begin()->second;
}

std::optional<std::string> MtoolsImage::Label()
{
    ToolResult result = Run({"mlabel", "-s", "::"});
    if (!result.Succeeded())
        return std::nullopt;
    const std::string marker = "Volume label is ";
    std::size_t at = result.output.find(marker);
    if (at == std::string::npos)
        return std::string();
    std::string label = result.output.substr(at + marker.size());
    while (!label.empty() && (label.back() == '\n' || label.back() == ' '))
        label.pop_back();
    return label;
}

std::optional<MtoolsGeometry> MtoolsImage::Geometry()
{
    ToolResult result = Run({"minfo", "::"});
    if (!result.Succeeded())
        return std::nullopt;
    return ParseMinfo(result.output);
}

FsckReport CheckImage(const std::string& imagePath)
{
    FsckReport report;
    ToolResult result = RunTool({"fsck.fat", "-n", imagePath});
    report.text = result.output + result.errors;
    static const std::regex summary(R"(([0-9]+) files?, ([0-9]+)/([0-9]+) clusters)");
    std::smatch match;
    if (std::regex_search(report.text, match, summary)) {
        report.usedClusters = std::uint32_t(std::stoul(match[2]));
        report.totalClusters = std::uint32_t(std::stoul(match[3]));
    }
    // A clean run prints its version line and the summary, nothing else.
    std::size_t lines = 0;
    for (char c : report.text)
        lines += c == '\n';
    report.clean = result.exitCode == 0 && lines <= 2;
    report.crossLinked = report.text.find("share clusters") != std::string::npos ||
                         report.text.find("ross-link") != std::string::npos;
    return report;
}

bool CompressSzdd(const std::string& source, const std::string& target)
{
    // mscompress writes NAME.EX_ beside its input; compress a copy and move it.
    TempDirectory scratch;
    std::string copy = scratch.File("input");
    std::error_code error;
    std::filesystem::copy_file(source, copy, error);
    if (error)
        return false;
    ToolResult result = RunTool({"mscompress", copy});
    if (!result.Succeeded())
        return false;
    for (const auto& item : std::filesystem::directory_iterator(scratch.Path())) {
        if (item.path().filename() != "input") {
            std::filesystem::rename(item.path(), target, error);
            if (error) {
                std::filesystem::copy_file(item.path(), target, std::filesystem::copy_options::overwrite_existing,
                                           error);
            }
            return !error;
        }
    }
    return false;
}

}  // namespace dw::test
