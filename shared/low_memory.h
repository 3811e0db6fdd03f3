#pragma once
// The low-memory safety net: a reserve of 8192 bytes held back from start-up.
// When an allocation fails, the reserve is released so that the program can
// still finish what it does and ask the user; "memory is low" means the
// reserve has been released and taking it back failed.

#include <cstddef>
#include <functional>

namespace shared {

inline constexpr std::size_t MemoryReserveSize = 8192;

class MemoryReserve {
public:
    // How the reserve is taken (malloc by default; tests fail it on purpose).
    using Allocate = std::function<void*(std::size_t)>;

    static MemoryReserve& Instance();

    // Takes the reserve (if not held) and installs the new-handler that
    // releases it when an allocation fails. False when it could not be taken.
    bool Hold();
    bool IsHeld() const { return block_ != nullptr; }
    // Frees the reserve; true when it was held.
    bool Release();
    // True when the reserve is gone and taking it back fails now.
    bool IsMemoryLow();

    void SetAllocator(Allocate allocate);

private:
    MemoryReserve() = default;
    void* block_ = nullptr;
    Allocate allocate_;
};

// True when memory is not low. When it is, asks 4 "Memory is running low. Do
// you want to proceed?" (caption "Warning!", exclamation icon, Yes/No, owned
// by the main window, no beep) and returns false only on No. Call it before
// every large allocation.
bool ConfirmLowMemory();

}  // namespace shared
