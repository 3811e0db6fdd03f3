#include "platform/shell/module_loader.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/shell/shared_object_name.h"

namespace shell {
namespace {

constexpr ModuleHandle FirstHandle = 32;

struct LoadedModule {
    void* library = nullptr;  // the dynamic loader's handle; nullptr for a free slot
    int usage = 0;
};

std::vector<LoadedModule>& Modules() {
    static std::vector<LoadedModule> modules;
    return modules;
}

LoadedModule* Find(ModuleHandle handle) {
    if (handle < FirstHandle) return nullptr;
    const std::size_t index = handle - FirstHandle;
    if (index >= Modules().size() || Modules()[index].library == nullptr) return nullptr;
    return &Modules()[index];
}

// Records one more load of a library; the loader's own count was raised by
// the dlopen that gave `library`, and each FreeLibrary gives one back.
ModuleHandle Register(void* library) {
    auto& modules = Modules();
    for (std::size_t i = 0; i < modules.size(); ++i) {
        if (modules[i].library == library) {
            ++modules[i].usage;
            return static_cast<ModuleHandle>(FirstHandle + i);
        }
    }
    std::size_t slot = modules.size();
    for (std::size_t i = 0; i < modules.size(); ++i)
        if (modules[i].library == nullptr) slot = i;
    if (slot + FirstHandle > 0xFFFF) {
        dlclose(library);
        return load_error::OutOfMemory;
    }
    if (slot == modules.size()) modules.emplace_back();
    modules[slot] = {library, 1};
    return static_cast<ModuleHandle>(FirstHandle + slot);
}

// A library on a drive the host cannot open (a floppy image) is loaded from
// a private copy, removed again once the loader has mapped it.
constexpr std::uint32_t MaxLibraryBytes = 64u * 1024 * 1024;

class PrivateCopy {
public:
    ~PrivateCopy() {
        if (!path_.empty()) unlink(path_.c_str());
    }
    const std::string& Path() const { return path_; }

    // Copies the DOS file; FileNotFound or PathNotFound when it cannot be read.
    ModuleHandle Make(const std::string& dosPath) {
        dos::FileHandle source = 0;
        const dos::DosError error = dos::Open(dosPath, dos::OpenMode::Read, source);
        if (error == dos::error::FileNotFound) return load_error::FileNotFound;
        if (error != dos::error::None) return load_error::PathNotFound;
        const ModuleHandle result = CopyFrom(source);
        dos::Close(source);
        return result;
    }

private:
    ModuleHandle CopyFrom(dos::FileHandle source) {
        std::uint32_t length = 0;
        if (dos::Length(source, length) != dos::error::None || length > MaxLibraryBytes)
            return load_error::InvalidFormat;
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = std::string(temporary && temporary[0] == '/' ? temporary : "/tmp") + "/dwmodule-XXXXXX";
        const int target = mkstemp(pattern.data());
        if (target < 0) return load_error::OutOfMemory;
        path_ = pattern;
        std::vector<char> buffer(64 * 1024);
        std::uint32_t left = length;
        while (left > 0) {
            std::size_t done = 0;
            const std::size_t chunk = left < buffer.size() ? left : buffer.size();
            if (dos::Read(source, buffer.data(), chunk, done) != dos::error::None || done == 0) break;
            if (write(target, buffer.data(), done) != static_cast<ssize_t>(done)) break;
            left -= static_cast<std::uint32_t>(done);
        }
        close(target);
        return left == 0 ? FirstHandle : load_error::FileNotFound;
    }

    std::string path_;
};

// A soname names a module, never a path: one with a slash would make the
// loader open a file elsewhere.
bool IsPlainModuleName(const std::string& soname) { return soname.find('/') == std::string::npos; }

}  // namespace

ModuleHandle LoadLibrary(std::string_view dosPath) {
    std::string full;
    if (dos::FullPath(dosPath, full) != dos::error::None) return load_error::PathNotFound;
    std::string hostPath = dos::HostPathOf(full);
    PrivateCopy copy;
    if (hostPath.empty()) {
        const ModuleHandle made = copy.Make(full);
        if (!IsModuleHandle(made)) return made;
        hostPath = copy.Path();
    }

    struct stat status {};
    if (stat(hostPath.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return load_error::FileNotFound;

    const SharedObjectInfo info = ReadSharedObjectInfo(hostPath);
    if (info.check == SharedObjectCheck::Unreadable) return load_error::FileNotFound;
    if (info.check != SharedObjectCheck::Ok) return load_error::InvalidFormat;

    if (info.soname && IsPlainModuleName(*info.soname)) {
        if (void* loaded = dlopen(info.soname->c_str(), RTLD_NOW | RTLD_NOLOAD)) return Register(loaded);
    }
    void* library = dlopen(hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return load_error::LoadFailed;
    return Register(library);
}

Procedure GetProcAddress(ModuleHandle module, std::string_view name) {
    LoadedModule* loaded = Find(module);
    if (loaded == nullptr) return nullptr;
    const std::string symbol(name);
    void* address = dlsym(loaded->library, symbol.c_str());
    if (address == nullptr) return nullptr;
    // The loader hands out code addresses as object pointers; POSIX makes
    // the conversion back to a function pointer valid.
    Procedure procedure = nullptr;
    static_assert(sizeof procedure == sizeof address);
    std::memcpy(&procedure, &address, sizeof procedure);
    return procedure;
}

bool FreeLibrary(ModuleHandle module) {
    LoadedModule* loaded = Find(module);
    if (loaded == nullptr) return false;
    void* library = loaded->library;
    if (--loaded->usage == 0) *loaded = {};
    dlclose(library);
    return true;
}

int ModuleUsage(ModuleHandle module) {
    const LoadedModule* loaded = Find(module);
    return loaded ? loaded->usage : 0;
}

}  // namespace shell
