#pragma once
// Reading the soname (DT_SONAME) of a shared library file without loading
// it: the ELF header, the program headers and the dynamic section are read
// field by field, and every offset, size and count is checked against the
// file before it is used.

#include <optional>
#include <string>

namespace shell {

enum class SharedObjectCheck {
    Ok,             // a shared library of this machine's kind
    Unreadable,     // the file cannot be opened or read
    NotSharedObject // not an ELF shared library of this machine, or damaged
};

struct SharedObjectInfo {
    SharedObjectCheck check = SharedObjectCheck::Unreadable;
    std::optional<std::string> soname;  // when it has one
};

SharedObjectInfo ReadSharedObjectInfo(const std::string& hostPath);

}  // namespace shell
