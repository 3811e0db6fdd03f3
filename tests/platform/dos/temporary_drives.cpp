#include "temporary_drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"

namespace dos::testing {

TemporaryDrives::TemporaryDrives()
{
    char pattern[] = "/tmp/dw-dos-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) != nullptr)
        previousDirectory_ = buffer;
    MakeHostDirectory(Dosdevices());
    MakeHostDirectory(HostC());
    Link('c', HostC());
    // The tests start in C:\ whatever directory they were started from.
    if (chdir(HostC().c_str()) != 0)
        throw std::runtime_error("chdir failed");
    DriveTable::UseFolder(Dosdevices());
    ResetProcessState();
}

TemporaryDrives::~TemporaryDrives()
{
    ResetProcessState();
    if (!previousDirectory_.empty() && chdir(previousDirectory_.c_str()) != 0) {
        // Nothing sensible to do in a destructor.
    }
    std::error_code ignored;
    // Read-only files are removable on Linux; read-only directories are not, so open them up first.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            chmod(it->path().c_str(), 0755);
    }
    std::filesystem::remove_all(root_, ignored);
}

void TemporaryDrives::Link(char driveLetter, const std::string& target) const
{
    const std::string entry = Dosdevices() + "/" + static_cast<char>(std::tolower(driveLetter)) + ":";
    unlink(entry.c_str());
    if (symlink(target.c_str(), entry.c_str()) != 0)
        throw std::runtime_error("symlink failed");
}

void TemporaryDrives::Unlink(char driveLetter) const
{
    const std::string entry = Dosdevices() + "/" + static_cast<char>(std::tolower(driveLetter)) + ":";
    unlink(entry.c_str());
}

void TemporaryDrives::WriteHostFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string TemporaryDrives::ReadHostFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TemporaryDrives::HostExists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

void TemporaryDrives::MakeHostDirectory(const std::string& path)
{
    std::filesystem::create_directories(path);
}

}  // namespace dos::testing
