#pragma once
// Module loading in the manner of the era's KERNEL: a shared library is
// loaded by DOS path and known by its module name, and a module that is
// already loaded under the same name is the one returned, however the file
// was reached. On Linux the module name is the library's soname: the file
// DWLINK.DLL, a copy of libDWLINK.so, is the libDWLINK.so the program was
// linked against, so the hook and the program share one copy of its data.
//
// Handles follow the era's rule: a value below 32 is not a handle but the
// reason the load failed.

#include <cstdint>
#include <string_view>

namespace shell {

using ModuleHandle = std::uint16_t;

// Reasons a load fails (values below 32).
namespace load_error {
inline constexpr ModuleHandle OutOfMemory = 0;
inline constexpr ModuleHandle FileNotFound = 2;
inline constexpr ModuleHandle PathNotFound = 3;
inline constexpr ModuleHandle InvalidFormat = 11;  // not a loadable shared library for this machine
inline constexpr ModuleHandle LoadFailed = 20;     // the loader refused it (a missing dependency ...)
}  // namespace load_error

constexpr bool IsModuleHandle(ModuleHandle handle) { return handle >= 32; }

// Loads the library at a DOS path. A library on a floppy (a FAT drive) is
// loaded from a private copy that is removed once it is mapped. When a
// module of the library's soname is loaded already, that module is returned
// and its usage count grows; otherwise the file is loaded. Returns the
// handle, or a value below 32 (PathNotFound for a path on no drive, a drive
// without a disk or a missing directory).
ModuleHandle LoadLibrary(std::string_view dosPath);

// A procedure exported by a loaded module, or nullptr when it has none (or
// the handle is not that of a loaded module).
using Procedure = void (*)();
Procedure GetProcAddress(ModuleHandle module, std::string_view name);

// Lowers the usage count; at 0 the module is unloaded and its handle ends.
// False when the handle is not that of a loaded module.
bool FreeLibrary(ModuleHandle module);

// How many loads of the module are not yet freed (0 for no module).
int ModuleUsage(ModuleHandle module);

}  // namespace shell
