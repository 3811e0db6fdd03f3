// Reading a library's soname from its file, and refusing files that are not
// shared libraries of this machine or are damaged.

#include "platform/shell/shared_object_name.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_directory.h"

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(SharedObjectName, ReadsTheSonameOfTheHookLibrary) {
    const shell::SharedObjectInfo info = shell::ReadSharedObjectInfo(DW_HOOK_LIBRARY);
    EXPECT_EQ(info.check, shell::SharedObjectCheck::Ok);
    ASSERT_TRUE(info.soname.has_value());
    EXPECT_EQ(*info.soname, "libDWLINK.so");
}

TEST(SharedObjectName, ReadsTheSonameOfACopy) {
    dw::test::TempDirectory directory;
    WriteBytes(directory.File("DWLINK.DLL"), ReadBytes(DW_HOOK_LIBRARY));
    const shell::SharedObjectInfo info = shell::ReadSharedObjectInfo(directory.File("DWLINK.DLL"));
    ASSERT_TRUE(info.soname.has_value());
    EXPECT_EQ(*info.soname, "libDWLINK.so");
}

TEST(SharedObjectName, MissingFileIsUnreadable) {
    dw::test::TempDirectory directory;
    EXPECT_EQ(shell::ReadSharedObjectInfo(directory.File("NONE.DLL")).check, shell::SharedObjectCheck::Unreadable);
    EXPECT_EQ(shell::ReadSharedObjectInfo(directory.Path()).check, shell::SharedObjectCheck::Unreadable);
}

TEST(SharedObjectName, DamagedOrForeignFilesAreRefused) {
    const std::string library = ReadBytes(DW_HOOK_LIBRARY);
    ASSERT_GT(library.size(), 4096u);
    std::string wrongClass = library;
    wrongClass[4] = 1;  // EI_CLASS: 32-bit
    std::string wrongType = library;
    wrongType[16] = 2;  // e_type: an executable
    std::string headersOutside = library;
    for (int i = 32; i < 40; ++i) headersOutside[static_cast<std::size_t>(i)] = '\x7f';  // e_phoff far beyond the file
    std::string tooManyHeaders = library;
    tooManyHeaders[56] = '\xff';  // e_phnum
    tooManyHeaders[57] = '\xff';

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not a library\n"},
        {"magic only", std::string("\x7f" "ELF", 4)},
        {"cut after the header", library.substr(0, 64)},
        {"cut inside the program headers", library.substr(0, 100)},
        {"32-bit class", wrongClass},
        {"executable type", wrongType},
        {"program headers outside", headersOutside},
        {"too many program headers", tooManyHeaders},
    };
    dw::test::TempDirectory directory;
    for (const auto& c : cases) {
        WriteBytes(directory.File("X.DLL"), c.bytes);
        const shell::SharedObjectInfo info = shell::ReadSharedObjectInfo(directory.File("X.DLL"));
        EXPECT_EQ(info.check, shell::SharedObjectCheck::NotSharedObject) << c.name;
        EXPECT_FALSE(info.soname.has_value()) << c.name;
    }
}

TEST(SharedObjectName, EveryCutOfTheFileIsReadSafely) {
    // Wherever the file ends, the reader answers without reading beyond it.
    const std::string library = ReadBytes(DW_HOOK_LIBRARY);
    dw::test::TempDirectory directory;
    for (std::size_t length = 0; length < library.size(); length += 97) {
        WriteBytes(directory.File("CUT.DLL"), library.substr(0, length));
        const shell::SharedObjectInfo info = shell::ReadSharedObjectInfo(directory.File("CUT.DLL"));
        if (info.soname) {
            EXPECT_EQ(*info.soname, "libDWLINK.so");
        }
    }
}

}  // namespace
