#pragma once
// A loop device over an image file, standing in for a real floppy drive:
// the kernel caches its sectors as it does a drive's, and writing another
// image over the backing file is swapping the floppy. Attaching needs the
// super-user; a test that gets no device says why and skips.

#include <string>

namespace dw::test {

class LoopDevice {
public:
    // Attaches a free loop device to `backingFile`, with logical blocks of
    // `blockSize` bytes (0: the kernel's default, 512).
    explicit LoopDevice(const std::string& backingFile, unsigned blockSize = 0);
    ~LoopDevice();
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    bool Attached() const { return !path_.empty(); }
    // "/dev/loopN", or "" when none could be attached.
    const std::string& Path() const { return path_; }
    // Why none could be attached.
    const std::string& Failure() const { return failure_; }
    // Puts another floppy in: writes `image` over the backing file in place.
    bool Swap(const std::string& image);
    // Makes the device refuse writes, or accept them again (blockdev --setro/--setrw).
    bool SetReadOnly(bool readOnly);

private:
    std::string backingFile_;
    std::string path_;
    std::string failure_;
};

}  // namespace dw::test
