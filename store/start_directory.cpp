#include "store/start_directory.h"

#include <utility>

namespace store {

namespace {
std::string startDirectory;
}

void SetStartDirectory(std::string directory) { startDirectory = std::move(directory); }

const std::string& StartDirectory() { return startDirectory; }

std::string StartDirectoryPath(std::string_view fileName) {
    std::string path = startDirectory;
    if (path.empty() || path.back() != '\\') path += '\\';
    path += fileName;
    return path;
}

}  // namespace store
