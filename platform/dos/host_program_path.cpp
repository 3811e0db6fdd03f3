#include "platform/dos/host_program_path.h"

#include <dirent.h>

#include <memory>
#include <optional>
#include <strings.h>

#include "platform/dos/host_location.h"
#include "platform/dos/host_path_resolver.h"

namespace dos {
namespace {

// Far beyond any path a DOS path of 79 characters can show.
constexpr std::size_t MaxHostPathLength = 4096;
constexpr std::size_t MaxComponentLength = 255;

// The name in `directory` that is `wanted`, or failing that, the first that
// is `wanted` in another case.
std::optional<std::string> MatchInDirectory(const std::string& directory, const std::string& wanted) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(directory.c_str()), closedir);
    if (!folder) return std::nullopt;
    std::optional<std::string> caseless;
    while (const dirent* entry = readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (name == wanted) return name;
        if (!caseless && strcasecmp(name.c_str(), wanted.c_str()) == 0) caseless = name;
    }
    return caseless;
}

}  // namespace

bool FindDosPathOfTypedHostPath(std::string_view hostPath, std::size_t maximumLength, std::string& dosPath) {
    if (hostPath.empty() || hostPath.front() != '/' || hostPath.size() > MaxHostPathLength) return false;
    std::string found = "/";
    std::size_t start = 1;
    while (start < hostPath.size()) {
        std::size_t end = hostPath.find('/', start);
        if (end == std::string_view::npos) end = hostPath.size();
        const std::string component(hostPath.substr(start, end - start));
        start = end + 1;
        if (component.empty() || component == ".") continue;
        if (component == ".." || component.size() > MaxComponentLength) return false;
        const std::optional<std::string> name = MatchInDirectory(found, component);
        if (!name) return false;
        found = JoinHostPath(found, *name);
    }
    DosPath shown;
    if (!FindDosPathOfHostPath(found, maximumLength, shown)) return false;
    dosPath = shown.Full();
    return true;
}

}  // namespace dos
