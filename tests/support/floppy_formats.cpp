#include "tests/support/floppy_formats.h"

#include <cstdio>
#include <stdexcept>

#include "tests/support/tool_runner.h"

namespace dw::test {

const std::vector<FloppyFormat>& FloppyFormats()
{
    static const std::vector<FloppyFormat> formats = {
        {"160K", 160, 1, 64, 0xFE, 1, 8},   {"180K", 180, 1, 64, 0xFC, 1, 9},
        {"320K", 320, 2, 112, 0xFF, 2, 8},  {"360K", 360, 2, 112, 0xFD, 2, 9},
        {"720K", 720, 2, 112, 0xF9, 2, 9},  {"1.2M", 1200, 1, 224, 0xF9, 2, 15},
        {"1.44M", 1440, 1, 224, 0xF0, 2, 18}, {"2.88M", 2880, 2, 240, 0xF0, 2, 36},
    };
    return formats;
}

const FloppyFormat& FloppyFormatNamed(const std::string& name)
{
    for (const FloppyFormat& format : FloppyFormats()) {
        if (format.name == name)
            return format;
    }
    throw std::invalid_argument("unknown floppy format " + name);
}

bool MakeFatImage(const std::string& imagePath, std::uint32_t kilobytes, const std::vector<std::string>& options,
                  std::string* error)
{
    std::remove(imagePath.c_str());
    std::vector<std::string> argv = {"mkfs.fat", "-C"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(imagePath);
    argv.push_back(std::to_string(kilobytes));
    ToolResult result = RunTool(argv);
    if (!result.Succeeded() && error)
        *error = result.output + result.errors;
    return result.Succeeded();
}

bool MakeFloppyImage(const std::string& imagePath, const FloppyFormat& format, const std::string& label,
                     std::string* error)
{
    char media[8];
    std::snprintf(media, sizeof media, "0x%02X", format.media);
    std::vector<std::string> options = {
        "-F", "12", "-f", "2", "-R", "1", "-S", "512",
        "-s", std::to_string(format.sectorsPerCluster),
        "-r", std::to_string(format.rootEntries),
        "-M", media,
        "-g", std::to_string(format.heads) + "/" + std::to_string(format.sectorsPerTrack),
    };
    if (!label.empty()) {
        options.push_back("-n");
        options.push_back(label);
    }
    return MakeFatImage(imagePath, format.kilobytes, options, error);
}

}  // namespace dw::test
