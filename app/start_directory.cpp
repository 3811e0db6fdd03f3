#include "app/start_directory.h"

#include <cctype>

#include "platform/dos/dos.h"
#include "store/start_directory.h"

namespace app {

std::string ReadStartDirectory() {
    const char drive = dos::GetCurrentDrive();
    std::string directory;
    if (dos::GetCurrentDirectory(drive, directory) != dos::error::None) return {};
    std::string start = std::string(1, drive) + ":\\" + directory;
    for (char& c : start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (start.size() > dos::MaxPathLength) start.resize(dos::MaxPathLength);
    return start;
}

const std::string& StartDirectory() { return store::StartDirectory(); }

void SetStartDirectory(std::string directory) { store::SetStartDirectory(std::move(directory)); }

}  // namespace app
