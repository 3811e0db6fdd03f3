/*
 * Attaches an image file to a loop device through losetup and detaches it on destruction. A
 * constructor that cannot attach leaves path_ empty and the reason in failure_, and the destructor
 * then does nothing.
 */
#include "tests/support/loop_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/tool_runner.h"

namespace dw::test {

LoopDevice::LoopDevice(const std::string& backingFile, unsigned blockSize) : backingFile_(backingFile)
{
    if (::geteuid() != 0) {
        failure_ = "loop devices need the super-user";
        return;
    }
    if (FindTool("losetup").empty()) {
        failure_ = "losetup is not installed";
        return;
    }
    std::vector<std::string> command{"losetup", "--find", "--show"};
    if (blockSize != 0) {
        command.push_back("--sector-size");
        command.push_back(std::to_string(blockSize));
    }
    command.push_back(backingFile);
    ToolResult result = RunTool(command);
    std::string path = result.output.substr(0, result.output.find('\n'));
    // The first output line must name a loop device even when losetup succeeds, because the
    // destructor later detaches whatever path_ holds.
    if (!result.Succeeded() || path.rfind("/dev/loop", 0) != 0) {
        failure_ = "losetup could not attach a loop device: " + result.errors;
        return;
    }
    path_ = path;
}

LoopDevice::~LoopDevice()
{
    if (!path_.empty()) {
        // A test may have left the device read-only; this has to happen while path_ still names
        // the attached device.
        SetReadOnly(false);
        RunTool({"losetup", "--detach", path_});
    }
}

bool LoopDevice::Swap(const std::string& image)
{
    std::ifstream in(image, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    if (!in.eof() && in.fail())
        return false;
    // In place, as the loop device keeps the backing file open.
    const int descriptor = ::open(backingFile_.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A short write counts as a failure too.
    bool written = ::pwrite(descriptor, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size());
    // The fsync stands first in the condition so that it runs even after a failed write.
    written = ::fsync(descriptor) == 0 && written;
    ::close(descriptor);
    return written;
}

bool LoopDevice::SetReadOnly(bool readOnly)
{
    return RunTool({"blockdev", readOnly ? "--setro" : "--setrw", path_}).Succeeded();
}

}  // namespace dw::test
